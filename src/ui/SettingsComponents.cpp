#include "engine/data/ComponentRegistry.h"
#include "ui/ButtonLanguage.h"
#include "ui/MessageListLanguage.h"
#include "ui/MessageSetting.h"

namespace zarnivo {

// The settings dialog and the language list.
void RegisterSettingsComponents(ComponentRegistry& registry) {
    registry.Register<MessageSetting>();
    registry.Register<MessageListLanguage>();
    registry.Register<ButtonLanguage>();
}

} // namespace zarnivo
