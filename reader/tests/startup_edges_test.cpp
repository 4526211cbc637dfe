// Quitting while an update runs and cancelling at the save question keeps the update going.

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "reader/frame/main_frame.h"
#include "reader/pages/topology_doc.h"
#include "reader/tests/reader_test_support.h"
#include "update/engine/ov_ver_update_center_impl.h"
#include "update/engine/ver_update_facade.h"

#include <string>
#include <vector>

using vexa::ui::IDCANCEL;
using vexa::ui::IDNO;
using vexa::ui::IDYES;

namespace reader_test {
namespace {

using StartUpEdgeTest = ReaderTest;

// Says Yes to quitting during an update (the engine then leaves its step, as its worker does on the cancel)
// and Cancel to saving.
class QuitDuringUpdateAnswers : public vexa::ui::MessageBoxService {
public:
    QuitDuringUpdateAnswers() : m_prev(vexa::ui::UiServices::Set(this)) {}
    ~QuitDuringUpdateAnswers() override { vexa::ui::UiServices::Set(m_prev); }
    int Show(const vexa::ui::MessageBoxRequest& request) override {
        asked.push_back(request.text);
        if (request.text.rfind("Updating new version", 0) == 0) {
            if (CVerUpdateFacade* engine = OVVerUpdateCenterImpl::Instance()->GetEngine())
                engine->SetStep(CVerUpdateFacade::NONE);
            return IDYES;
        }
        return IDCANCEL;
    }
    std::vector<std::string> asked;

private:
    vexa::ui::MessageBoxService* m_prev;
};

TEST_F(StartUpEdgeTest, AQuitCancelledAtTheSaveQuestionLeavesARunningUpdateAlone) {
    ASSERT_EQ(Start({WriteThreePagePackage(work)}), 1);
    AddNote("Site visit");
    CVerUpdateFacade* engine = OVVerUpdateCenterImpl::Instance()->GetEngine();
    ASSERT_NE(engine, nullptr);
    engine->SetStep(CVerUpdateFacade::UPDATING);
    {
        QuitDuringUpdateAnswers answers;
        CloseMainFrame();
        EXPECT_EQ(answers.asked, (std::vector<std::string>{"Updating new version now ,Quit now?",
                                                           "Save changes to three?"}));
    }
    ASSERT_TRUE(Frame()->IsWindow());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), "three*");
    EXPECT_FALSE(engine->IsRequestCancel()) << "the update was cancelled by a quit that did not happen";

    engine->SetStep(CVerUpdateFacade::NONE);
    services->messageBox.answers = {IDNO};
    CloseMainFrame();
    EXPECT_FALSE(Frame()->IsWindow());
    EXPECT_TRUE(TempFolders().empty());
}

} // namespace
} // namespace reader_test
