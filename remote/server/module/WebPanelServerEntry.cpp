// The entry point of the web panel's module, the one name the module shows
// (see WebPanelService.h): the program resolves it on the first start.
#include "remote/server/WebPanelServerService.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) WebPanelService *
lk482_web_panel_server_2(const QString &webFolder, const QStringList &actions, const WebPanelService::Hooks &hooks)
{
    return new WebPanelServerService(webFolder, actions, hooks);
}

static_assert(std::is_same_v<decltype(&lk482_web_panel_server_2), MakeWebPanelService>,
              "the entry point is made as the program calls it");
