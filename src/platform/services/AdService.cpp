#include "platform/services/AdService.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform::services {

void AdService::AddListener(AdListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void AdService::RemoveListener(AdListener& listener) { std::erase(listeners_, &listener); }

template <class F>
void AdService::Notify(F&& f) {
  // A listener may add or remove listeners (itself included) while it is told: walk a copy and skip
  // any that has gone meanwhile.
  const std::vector<AdListener*> snapshot = listeners_;
  for (AdListener* listener : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) f(*listener);
}

void AdService::NotifyReady() {
  Notify([](AdListener& l) { l.OnAdReady(); });
}
void AdService::NotifyError(std::string_view message) {
  Notify([&](AdListener& l) { l.OnAdError(message); });
}
void AdService::NotifyStart(std::string_view placement) {
  Notify([&](AdListener& l) { l.OnAdStart(placement); });
}
void AdService::NotifyFinish(std::string_view placement, ShowResult result) {
  Notify([&](AdListener& l) { l.OnAdFinish(placement, result); });
}

AdService* AdServiceOf(Engine& engine) { return dynamic_cast<AdService*>(engine.modules().services.get()); }

}  // namespace platform::services
