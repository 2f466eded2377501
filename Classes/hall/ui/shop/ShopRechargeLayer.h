#pragma once

#include <string_view>

#include "core/view/ViewBase.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

class GoodsInfo;

// "ShopRechargeLayer": the goods that the store sells for money, from the pay service (asked for once a process,
// with the loading indicator up until they come). A tap on a row hands the goods to the purchase bridge, which runs
// the store's purchase and shows its outcome; the balances follow through the user data. GL thread only.
class ShopRechargeLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NewFriendLayer.csb";
    static constexpr const char* kRowLayout = "res/ShopRechargeItem.csb";
    static constexpr const char* kGoodsPicture = "res/ui/goods/%s.png";
    // Shown for goods whose code cannot name a picture of the goods folder.
    static constexpr const char* kUnknownGoodsPicture = "res/ui/goods/goods_unknown.png";

    static ShopRechargeLayer* create();

    bool init() override;
    void onEnter() override;

    // The picture of goods `goodsId`: a plain file name in the goods folder, never a path out of it.
    static std::string goodsPicture(std::string_view goodsId);

private:
    void initGoodsList();
    void addRow(GoodsInfo& goods, int index);
    static void onClickGoodsItem(const GoodsInfo& goods);

    Node* m_root = nullptr;
    ListView* m_list = nullptr;
};

}  // namespace zavolo
