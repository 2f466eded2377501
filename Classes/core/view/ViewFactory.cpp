#include "core/view/ViewFactory.h"

#include <string_view>

#include "core/view/LoadingView.h"
#include "core/view/WebView.h"
#include "debug/TestView.h"
#include "hall/ui/MainView.h"
#include "hall/ui/account/EditNicknameView.h"
#include "hall/ui/account/LoginView.h"
#include "hall/ui/account/PermissionView.h"
#include "hall/ui/account/RegisterVerifyView.h"
#include "hall/ui/account/RegisterView.h"
#include "hall/ui/account/ResetPasswordVerifyView.h"
#include "hall/ui/account/ResetPasswordView.h"
#include "hall/ui/account/TelephoneCodeView.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/friends/AddFriendView.h"
#include "hall/ui/friends/ContactMailLayer.h"
#include "hall/ui/friends/FaceBookFriendLayer.h"
#include "hall/ui/friends/SearchFriendLayer.h"
#include "hall/ui/lobby/create/CreateGameView.h"
#include "hall/ui/lobby/waiting/PrepareGameView.h"
#include "hall/ui/notices/SystemMsgListView.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {
namespace {

struct ViewRow {
    std::string_view name;
    ViewBase* (*make)(Ref* data);
};

// One row a view, compared in order; the first match wins.
constexpr ViewRow kViews[] = {
    {"LoadingView", [](Ref*) -> ViewBase* { return make<LoadingView>(); }},
    {"WebView", [](Ref*) -> ViewBase* { return WebView::create(); }},
    {"LoginView", [](Ref*) -> ViewBase* { return LoginView::create(); }},
    {"EditNicknameView", [](Ref*) -> ViewBase* { return EditNicknameView::create(); }},
    {"TelephoneCodeView", [](Ref*) -> ViewBase* { return TelephoneCodeView::create(); }},
    {"PermissionView", [](Ref*) -> ViewBase* { return PermissionView::create(); }},
    {"RegisterView", [](Ref*) -> ViewBase* { return RegisterView::create(); }},
    {"RegisterVerifyView", [](Ref*) -> ViewBase* { return RegisterVerifyView::create(); }},
    {"ResetPasswordView", [](Ref*) -> ViewBase* { return ResetPasswordView::create(); }},
    {"ResetPasswordVerifyView", [](Ref*) -> ViewBase* { return ResetPasswordVerifyView::create(); }},
    {"MainView", [](Ref*) -> ViewBase* { return MainView::create(); }},
    {"CreateGameView", [](Ref*) -> ViewBase* { return CreateGameView::create(); }},
    {"PrepareGameView", [](Ref*) -> ViewBase* { return PrepareGameView::create(); }},
    {"ChatRoomView", [](Ref*) -> ViewBase* { return ChatRoomView::create(); }},
    {"AddFriendView", [](Ref*) -> ViewBase* { return AddFriendView::create(); }},
    {"SearchFriendLayer", [](Ref*) -> ViewBase* { return SearchFriendLayer::create(); }},
    {"ContactMailLayer", [](Ref*) -> ViewBase* { return ContactMailLayer::create(); }},
    {"FaceBookFriendLayer", [](Ref*) -> ViewBase* { return FaceBookFriendLayer::create(); }},
    {"SystemMsgListView", [](Ref*) -> ViewBase* { return SystemMsgListView::create(); }},
    {"GameView", [](Ref* data) -> ViewBase* { return GameFactory::getInstance()->getGameView(data); }},
    {"TestView", [](Ref*) -> ViewBase* { return TestView::create(); }},
};

}  // namespace

ViewBase* ViewFactory::GetView(std::string name, Ref* data) {
    for (const ViewRow& row : kViews) {
        if (row.name == name)
            return row.make(data);
    }
    logError("ViewFactory::GetViewByName **************** 传入的视图名称“{}”不存在 ***************", name);
    return nullptr;
}

}  // namespace zavolo
