#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/SettingsStore.h"

namespace slotwise {

// A store that forwards to another and calls a hook after every save that succeeded: the browser
// copies the preferences folder to the page's lasting storage there, once the file in the
// folder is complete. A failed save calls only the failure hook, so a half-written folder is
// never copied. Batches of changes (SettingsBatch) on this store save, and so copy, once at
// their end. Either hook may be empty.
class NotifyingSettingsStore final : public SettingsStore {
  public:
    NotifyingSettingsStore(std::unique_ptr<SettingsStore> inner, std::function<void()> afterSave,
                           std::function<void()> saveFailed = nullptr)
        : inner_(std::move(inner)),
          afterSave_(std::move(afterSave)),
          saveFailed_(std::move(saveFailed)) {}

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int32_t GetInt(std::string_view key) const override { return inner_->GetInt(key); }
    void SetInt(std::string_view key, int32_t value) override { inner_->SetInt(key, value); }
    std::vector<std::pair<std::string, int32_t>> Entries() const override {
        return inner_->Entries();
    }

  protected:
    bool SaveNow() override {
        if (!inner_->Save()) {
            if (saveFailed_) {
                saveFailed_();
            }
            return false;
        }
        if (afterSave_) {
            afterSave_();
        }
        return true;
    }

  private:
    std::unique_ptr<SettingsStore> inner_;
    std::function<void()> afterSave_;
    std::function<void()> saveFailed_;
};

}  // namespace slotwise
