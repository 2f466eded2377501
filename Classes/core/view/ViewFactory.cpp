/*
 * Finds a view by name in a constant table and makes it with the function beside that name.
 * GetView() walks the rows from the top and calls the first match; viewNames() walks the same
 * rows, so the names it lists are the ones GetView() knows. The table holds no views: a second
 * call with the same name goes through the row's function again, and keeping one view a name is
 * left to ViewManager. A new screen needs its header included here and one row in the table.
 */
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
#include "hall/ui/account/SelfSettingView.h"
#include "hall/ui/account/SettingView.h"
#include "hall/ui/account/TelephoneCodeView.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "hall/ui/club/ClubMemberLayer.h"
#include "hall/ui/club/ClubMessageLayer.h"
#include "hall/ui/club/ClubSettingView.h"
#include "hall/ui/club/CreateClubView.h"
#include "hall/ui/club/JoinClubView.h"
#include "hall/ui/club/MyClubView.h"
#include "hall/ui/club/SearchClubLayer.h"
#include "hall/ui/friends/AddFriendView.h"
#include "hall/ui/friends/ContactMailLayer.h"
#include "hall/ui/friends/FaceBookFriendLayer.h"
#include "hall/ui/friends/FriendsLayer.h"
#include "hall/ui/friends/NewFriendLayer.h"
#include "hall/ui/friends/SearchFriendLayer.h"
#include "hall/ui/friends/UserInfoLayer.h"
#include "hall/ui/lobby/create/CreateGameView.h"
#include "hall/ui/lobby/join/JoinGameView.h"
#include "hall/ui/lobby/manage/GameManageView.h"
#include "hall/ui/lobby/standings/GameResultView.h"
#include "hall/ui/lobby/waiting/PrepareGameView.h"
#include "hall/ui/notices/SystemMsgListView.h"
#include "hall/ui/shop/ShopExchangeLayer.h"
#include "hall/ui/shop/ShopRechargeLayer.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {
namespace {

// Pairs a name with the function that makes its view. The name refers to a string literal, which
// lives as long as the program. The maker is a plain function pointer, so a row's lambda cannot
// capture anything; whatever it needs must come through its data argument or from a global such as
// GameFactory::getInstance(). This also lets the table be constexpr, with nothing to run at
// start-up.
struct ViewRow {
    std::string_view name;
    ViewBase* (*make)(Ref* data);
};

// One row a view, compared in order; the first match wins.
constexpr ViewRow kViews[] = {
    {"LoadingView", [](Ref*) -> ViewBase* { return LoadingView::create(); }},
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
    {"SettingView", [](Ref*) -> ViewBase* { return SettingView::create(); }},
    {"SelfSettingView", [](Ref*) -> ViewBase* { return SelfSettingView::create(); }},
    {"ShopExchangeLayer", [](Ref*) -> ViewBase* { return ShopExchangeLayer::create(); }},
    {"ShopRechargeLayer", [](Ref*) -> ViewBase* { return ShopRechargeLayer::create(); }},
    {"CreateGameView", [](Ref*) -> ViewBase* { return CreateGameView::create(); }},
    {"PrepareGameView", [](Ref*) -> ViewBase* { return PrepareGameView::create(); }},
    {"JoinGameView", [](Ref*) -> ViewBase* { return JoinGameView::create(); }},
    {"GameManageView", [](Ref*) -> ViewBase* { return GameManageView::create(); }},
    {"GameResultView", [](Ref*) -> ViewBase* { return GameResultView::create(); }},
    {"ChatRoomView", [](Ref*) -> ViewBase* { return ChatRoomView::create(); }},
    {"MyClubView", [](Ref*) -> ViewBase* { return MyClubView::create(); }},
    {"CreateClubView", [](Ref*) -> ViewBase* { return CreateClubView::create(); }},
    {"JoinClubView", [](Ref*) -> ViewBase* { return JoinClubView::create(); }},
    {"SearchClubLayer", [](Ref*) -> ViewBase* { return SearchClubLayer::create(); }},
    {"FriendsLayer", [](Ref*) -> ViewBase* { return FriendsLayer::create(); }},
    {"NewFriendLayer", [](Ref*) -> ViewBase* { return NewFriendLayer::create(); }},
    {"ClubSettingView", [](Ref*) -> ViewBase* { return ClubSettingView::create(); }},
    {"ClubMemberLayer", [](Ref*) -> ViewBase* { return ClubMemberLayer::create(); }},
    {"ClubMessageLayer", [](Ref*) -> ViewBase* { return ClubMessageLayer::create(); }},
    {"ClubInfoLayer", [](Ref*) -> ViewBase* { return ClubInfoLayer::create(); }},
    {"AddFriendView", [](Ref*) -> ViewBase* { return AddFriendView::create(); }},
    {"SearchFriendLayer", [](Ref*) -> ViewBase* { return SearchFriendLayer::create(); }},
    {"ContactMailLayer", [](Ref*) -> ViewBase* { return ContactMailLayer::create(); }},
    {"FaceBookFriendLayer", [](Ref*) -> ViewBase* { return FaceBookFriendLayer::create(); }},
    {"UserInfoLayer", [](Ref*) -> ViewBase* { return UserInfoLayer::create(); }},
    {"SystemMsgListView", [](Ref*) -> ViewBase* { return SystemMsgListView::create(); }},
    {"GameView", [](Ref* data) -> ViewBase* { return GameFactory::getInstance()->getGameView(data); }},
    {"TestView", [](Ref*) -> ViewBase* { return TestView::create(); }},
};

}  // namespace

// Only the "GameView" row uses `data` while the view is made, by passing it to GameFactory. The
// other rows ignore it, and their views can read it later from the user-data slot, which
// ViewManager fills after this call returns. The result is a raw pointer that may be null;
// ViewManager checks it and then keeps the view in a RefPtr.
ViewBase* ViewFactory::GetView(std::string name, Ref* data) {
    for (const ViewRow& row : kViews) {
        // The whole name must agree, case included: "RegisterVerifyView" passes over the row of
        // "RegisterView" and stops at its own, while "mainview" matches no row and reaches the log
        // line below.
        if (row.name == name)
            return row.make(data);
    }
    logError("ViewFactory::GetViewByName **************** 传入的视图名称“{}”不存在 ***************", name);
    // Null tells ViewManager to leave its stack as it is.
    return nullptr;
}

// The entries refer to the table's literals and not to storage in the vector, so they stay valid
// after the vector is gone.
std::vector<std::string_view> ViewFactory::viewNames() {
    std::vector<std::string_view> names;
    for (const ViewRow& row : kViews)
        names.push_back(row.name);
    return names;
}

}  // namespace zavolo
