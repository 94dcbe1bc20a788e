#pragma once

namespace engine {

// While it lives, drops the device copies made by `owner` when SDL reports that the drawing
// device was reset (every texture is lost then); they are uploaded again when next drawn.
class DeviceResetWatch {
public:
    explicit DeviceResetWatch(const void* owner);
    ~DeviceResetWatch();
    DeviceResetWatch(const DeviceResetWatch&) = delete;
    DeviceResetWatch& operator=(const DeviceResetWatch&) = delete;

private:
    const void* owner_;
};

}  // namespace engine
