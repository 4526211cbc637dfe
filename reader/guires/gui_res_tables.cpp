/*
 * Fills the UI layer's shared resource registry with the program's texts, its main menu, the tab
 * menu and two keyboard shortcuts, and holds the constant lists that pair command ids with icon
 * ids. InitGuiResTables does the registering, with MenuOf turning flat entry lists into menus that
 * MainMenu nests. The icon lists are not registered here but handed out as spans. The parts meet
 * only through plain numbers: command 57607 is Print in the File menu, the target of Ctrl+P, and
 * the owner of icon 4010 in both lists, so a changed id has to change in each place.
 */
#include "reader/guires/gui_res_tables.h"

#include "platform/ui/app/resources.h"

#include <array>

namespace guires {
namespace {

using vexa::ui::CMenu;
using vexa::ui::MF_SEPARATOR;
using vexa::ui::MF_STRING;

// Command ids and icon ids are separate number spaces: 57664 is an icon in the first entry and a
// command in the eighth. Order counts, because a later entry for the same command wins, also
// across the two lists: 34397 gets icon 4090 here and ends with 4111 from kAfterStrip.
constexpr std::array kBeforeStrip = {
    CommandIcon{57670, 57664}, CommandIcon{33003, 4054},  CommandIcon{33022, 4053},  CommandIcon{34270, 4052},
    CommandIcon{33899, 4049},  CommandIcon{33030, 4046},  CommandIcon{33598, 4048},  CommandIcon{57664, 4064},
    CommandIcon{9164, 4121},   CommandIcon{9163, 4122},   CommandIcon{3630, 4007},   CommandIcon{32824, 4016},
    CommandIcon{33898, 4015},  CommandIcon{57606, 4012},  CommandIcon{57609, 4011},  CommandIcon{57607, 4010},
    CommandIcon{33064, 4063},  CommandIcon{33010, 4086},  CommandIcon{33020, 4090},  CommandIcon{34397, 4090},
    CommandIcon{33019, 4009},  CommandIcon{57665, 4006},  CommandIcon{6685, 4044},   CommandIcon{2713, 3584},
    CommandIcon{34336, 3583},  CommandIcon{3517, 3584},   CommandIcon{3516, 3583},   CommandIcon{6274, 3467},
    CommandIcon{32792, 3984},  CommandIcon{33050, 6330},  CommandIcon{33913, 6330},  CommandIcon{33057, 6329},
    CommandIcon{33604, 6329},  CommandIcon{34704, 6329},  CommandIcon{34706, 6329},  CommandIcon{33005, 1445},
    CommandIcon{32955, 3881},  CommandIcon{32978, 4070},  CommandIcon{6693, 3991},   CommandIcon{34368, 3991},
    CommandIcon{34136, 3466},  CommandIcon{33130, 3927},  CommandIcon{33888, 3465},  CommandIcon{34366, 3481},
    CommandIcon{112, 4383},    CommandIcon{104, 4384},    CommandIcon{105, 4385},    CommandIcon{34745, 4382},
    CommandIcon{34756, 4386},  CommandIcon{33629, 3735},  CommandIcon{32954, 3985},  CommandIcon{34198, 326},
    CommandIcon{3976, 3995},   CommandIcon{33397, 4028},  CommandIcon{33093, 4038},  CommandIcon{116, 4251},
    CommandIcon{6697, 4252},   CommandIcon{6696, 4031},   CommandIcon{34022, 4084},  CommandIcon{57677, 4031},
    CommandIcon{34764, 4335},  CommandIcon{102, 4038},    CommandIcon{33094, 4038},  CommandIcon{33095, 4038},
    CommandIcon{242, 242},     CommandIcon{33863, 3997},  CommandIcon{33511, 3994},  CommandIcon{32981, 3996},
};

// One command for each of the strip's ten images, so the order here is not free and follows no
// numeric sort. The length is fixed: an eleventh entry does not compile, but a missing one quietly
// leaves a command id of 0 at the end.
constexpr std::array<uint32_t, 10> kStrip = {34238, 34243, 34244, 34245, 34246,
                                             32867, 32866, 32869, 32870, 34241};

// Repeated commands are settled by position here too: 4105 first gets 4040 and further down 4117,
// which is the one that stays. A third number sets the size, as the 32 for 33065 and 33158;
// entries without it keep 0.
constexpr std::array kAfterStrip = {
    CommandIcon{33536, 3992},     CommandIcon{6686, 4000},      CommandIcon{34250, 3946},
    CommandIcon{6686, 4000},      CommandIcon{34251, 4058},     CommandIcon{34252, 4060},
    CommandIcon{2657, 2653},      CommandIcon{33573, 1438},     CommandIcon{33540, 1437},
    CommandIcon{34235, 6341},     CommandIcon{33574, 2652},     CommandIcon{33830, 3471},
    CommandIcon{34406, 4176},     CommandIcon{33831, 3472},     CommandIcon{33572, 2654},
    CommandIcon{33583, 1641},     CommandIcon{33576, 1439},     CommandIcon{33354, 3672},
    CommandIcon{32827, 3999},     CommandIcon{32985, 3798},     CommandIcon{9158, 4025},
    CommandIcon{9157, 4026},      CommandIcon{33065, 4033, 32}, CommandIcon{33158, 4029, 32},
    CommandIcon{4165, 9192},      CommandIcon{3975, 4040},      CommandIcon{4001, 4040},
    CommandIcon{4004, 1369},      CommandIcon{34334, 4032},     CommandIcon{34335, 4035},
    CommandIcon{34340, 4035},     CommandIcon{33072, 4042},     CommandIcon{33543, 4036},
    CommandIcon{57713, 4221},     CommandIcon{57714, 4222},     CommandIcon{33613, 4027},
    CommandIcon{4039, 4039},      CommandIcon{4037, 4037},      CommandIcon{4030, 4030},
    CommandIcon{4105, 4040},      CommandIcon{3630, 4007},      CommandIcon{32823, 4008},
    CommandIcon{32824, 4016},     CommandIcon{32987, 4017},     CommandIcon{32986, 4014},
    CommandIcon{57607, 4010},     CommandIcon{34378, 4097},     CommandIcon{34397, 4111},
    CommandIcon{32918, 4112},     CommandIcon{33004, 4113},     CommandIcon{32943, 4114},
    CommandIcon{32944, 4112},     CommandIcon{34188, 4113},     CommandIcon{1664, 4115},
    CommandIcon{1665, 4116},      CommandIcon{4105, 4117},      CommandIcon{33094, 4118},
    CommandIcon{33095, 4119},     CommandIcon{33758, 4075},     CommandIcon{33991, 498},
    CommandIcon{34181, 4076},     CommandIcon{34445, 4146},     CommandIcon{34446, 4147},
    CommandIcon{34530, 9194},     CommandIcon{34504, 9195},     CommandIcon{34532, 9196},
    CommandIcon{34470, 9197},     CommandIcon{34726, 9198},     CommandIcon{33900, 6944},
    CommandIcon{1666, 6945},      CommandIcon{34377, 6946},     CommandIcon{33668, 6947},
    CommandIcon{32893, 6948},     CommandIcon{34707, 6949},     CommandIcon{6704, 6950},
    CommandIcon{33485, 6951},     CommandIcon{32887, 6952},
};
// 68 entries before the strip and 77 after it. Adding or dropping an entry stops the build until
// this total is changed too, while moving one from one list to the other goes unnoticed.
static_assert(kBeforeStrip.size() + kAfterStrip.size() == 145);

// The text points at a string literal, so the table owns nothing and needs no cleanup.
struct StringEntry {
    uint32_t id;
    const char* text;
};

// A line break divides one text into parts, three of them for 34809. Many ids are also command ids
// of the menus below: 32823 is both this Open text and the Open item of the File menu.
constexpr StringEntry kStrings[] = {
    {3490, "Vexa Reader"},
    {32823, "Open an existing Vexa \n Open"},
    {57606, "Print Setup"},
    {57616, "Open this document"},
    {34812, "Edit with Orvant \n Edit with Orvant"},
    {33019, "Options \n Options"},
    {57665, "Quit the application; prompts to save documents \n Exit"},
    {34809, "Zoom to 100% \nZoom to 100% \n 100%"},
    {32819, "Zoom In \n Zoom In"},
    {32820, "Zoom Out \n Zoom Out"},
    {32981, "Crop current map to its real size \n Crop to Real Size \n Crop Size"},
    {59392, "Show or hide the toolbar \n Toggle ToolBar"},
    {32954, "Show Start Page \n Start Page"},
    {34815, "Help \n Help"},
    {33022, "Orvant online \n Orvant Online"},
    {33030, "Contact US \n Contact US"},
    {57664, "Display program information, version number and copyright \n About"},
    {34811, "Device Data Browser \n Device Data Browser \n Browser"},
    {7060, "Map Note \n Map Note"},
    {7061, "Map Data \n Map Data"},
    {100, "The system failed to start its object services."},
};

// A separator carries a null text, which has to be replaced before it reaches AppendMenu.
struct MenuEntry {
    uint32_t id; // 0: separator
    const char* text;
};

// Builds one flat level, in the order given; nested popups are added by the caller. The id alone
// decides the kind of item: {0, nullptr} becomes MF_SEPARATOR with an empty text, and any other id
// becomes MF_STRING.
CMenu MenuOf(std::initializer_list<MenuEntry> entries) {
    CMenu menu;
    for (const MenuEntry& e : entries)
        menu.AppendMenu(e.id ? MF_STRING : MF_SEPARATOR, e.id, e.text ? e.text : "");
    return menu;
}

// The File menu is put together in three steps because MenuOf makes only flat menus: the first
// items, then the Recent Files popup, then the remaining items. The order of the appends is the
// order of the items.
CMenu MainMenu() {
    CMenu menu;
    CMenu file = MenuOf({{32823, "Open Vexa\tCtrl+O"}, {0, nullptr}, {33758, "Send by Email"},
                         {34181, "Copy to Image"}, {0, nullptr}, {57607, "Print...\tCtrl+P"},
                         {57606, "Print Setup..."}, {57609, "Print Preview..."}, {0, nullptr}});
    file.AppendPopup("Recent Files", MenuOf({{57616, "Recent map list"}}));
    // The same mapping as in MenuOf, but appended to the menu that already exists. The leading
    // separator sets the items off from the Recent Files popup.
    for (const MenuEntry& e : std::initializer_list<MenuEntry>{{0, nullptr},
                                                               {34812, "Edit with Orvant"},
                                                               {0, nullptr},
                                                               {57602, "Close"},
                                                               {0, nullptr},
                                                               {33019, "Options"},
                                                               {57665, "Exit"}})
        file.AppendMenu(e.id ? MF_STRING : MF_SEPARATOR, e.id, e.text ? e.text : "");
    menu.AppendPopup("&File", std::move(file));
    menu.AppendPopup("&View", MenuOf({{34809, "Zoom to 100%"}, {32819, "Zoom in"}, {32820, "Zoom out"},
                                      {0, nullptr}, {32981, "Crop Size"}, {0, nullptr},
                                      {59392, "Standard Bar"}, {34810, "Zoom Bar"}, {0, nullptr},
                                      {32954, "Start Page"}}));
    menu.AppendPopup("&Help", MenuOf({{34815, "Orvant Help"}, {33022, "Orvant Wesite"},
                                      {34270, "Orvant Forum"}, {0, nullptr}, {33030, "Contact Us"},
                                      {33899, "Submit a Ticket"}, {0, nullptr}, {34398, "Check Update"},
                                      {0, nullptr}, {57664, "About Orvant Vexa Reader"}}));
    return menu;
}

} // namespace

// The number 3490 is used for a string, the main menu and the shortcuts alike; the separate Add
// calls keep the kinds apart.
void InitGuiResTables() {
    auto& res = vexa::ui::Resources::Instance();
    for (const StringEntry& s : kStrings)
        res.AddString(s.id, s.text);
    res.AddMenu(3490, MainMenu());
    // Menu 122 has a single top-level entry, the popup "Tab"; the commands themselves sit one
    // level below it.
    CMenu tabMenu;
    tabMenu.AppendPopup("Tab", MenuOf({{32824, "Save"}, {57602, "Close"}, {34218, "Close All"}, {0, nullptr},
                                       {35002, "Close Other"}}));
    res.AddMenu(122, std::move(tabMenu));
    // The "\tCtrl+O" in the menu text is only a label. The key works through this entry, so the
    // label and the entry have to be changed together.
    res.AddAccelerator(3490, "Ctrl+O", 32823);
    // The menu shows Ctrl+P beside Print: the key does what it says.
    res.AddAccelerator(3490, "Ctrl+P", 57607);
}

// The spans returned here and below view constants with static storage, so callers may keep them
// for the whole run.
std::span<const CommandIcon> CommandIconsBeforeStrip() {
    return kBeforeStrip;
}

std::span<const CommandIcon> CommandIconsAfterStrip() {
    return kAfterStrip;
}

std::span<const uint32_t> StripCommands() {
    return kStrip;
}

} // namespace guires
