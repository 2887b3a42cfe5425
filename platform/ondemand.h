// Controls of a secondary window, built the first time anything needs them:
// when the window is first shown, or when code reaches one of them before
// that.  Most games never open most of these windows, and building them at
// start-up (widgets, fonts, pictures) delayed the main window's first map.
//
// A window owns one ControlsOnDemand, which builds all its controls at once,
// and holds each control as an OnDemand<T>, which reads like the T* it holds.
#pragma once

#include <functional>
#include <utility>

class ControlsOnDemand {
  public:
    explicit ControlsOnDemand(std::function<void()> build) : build_(std::move(build)) {}
    ControlsOnDemand(const ControlsOnDemand&) = delete;
    ControlsOnDemand& operator=(const ControlsOnDemand&) = delete;

    void Ensure() {
        if (built_) return;
        built_ = true; // first, so that the build can reach its own controls
        build_();
    }
    bool Built() const { return built_; }

  private:
    std::function<void()> build_;
    bool built_ = false;
};

template <typename T> class OnDemand {
  public:
    explicit OnDemand(ControlsOnDemand& controls) : controls_(&controls) {}
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;
    // Set by the build.
    OnDemand& operator=(T* control) {
        control_ = control;
        return *this;
    }

    T* get() const {
        controls_->Ensure();
        return control_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

  private:
    ControlsOnDemand* controls_;
    T* control_ = nullptr;
};
