#pragma once
// What the page and the viewer ask of a device without knowing the component classes: its name and
// category, and its monitoring state.

class IGraphicDevice {
public:
    enum DeviceCategory {
        CategoryOther = 0,
        CategoryUnclassified = 1,
        CategoryNetworkDevice = 2,
        CategorySwitch = 3,
        CategorySwitchPort = 4,
        CategoryLanOrWan = 5,
        CategoryEndSystem = 6,
    };
    virtual const char* GetDeviceName() const = 0;
    virtual DeviceCategory GetDeviceCategory() const = 0;
    virtual bool IsNetworkDevice() const = 0;
    virtual bool IsFirewall() const = 0;
    virtual bool IsLan() const = 0;
    virtual ~IGraphicDevice() = default;
};

class IMonitorGraphicDevice {
public:
    virtual bool SupportMonitoring() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetMonitoring(bool on) = 0;
    virtual bool IsMonitoring() const = 0;
    virtual void SetStatus(int status) = 0;
    virtual int GetStatus() const = 0;
    virtual ~IMonitorGraphicDevice() = default;
};
