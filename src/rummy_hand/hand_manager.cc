#include "rummy_hand/hand_manager.h"

#include "engine/engine.h"
#include "rummy_hand/label_panel.h"

namespace rummy_hand {

namespace {

template <class Panel>
LabelPanel* panel_of(const engine::GameObject& object) {
  return object.get_component<Panel>();
}

}  // namespace

const HandVariant kPointRummy{"Point Rummy", 11, &panel_of<PanelPositioner>};
const HandVariant kPoolRummy{"Pool Rummy", 7, &panel_of<PoolPositioner>};
const HandVariant kDealsRummy{"Deals Rummy", 7, &panel_of<Deal_positioner>};

HandManager::HandManager(const HandVariant& variant) : variant_(&variant) {}

CardList* HandManager::group(int k) {
  switch (k) {
    case 0:
      return &list1;
    case 1:
      return &list2;
    case 2:
      return &list3;
    case 3:
      return &list4;
    case 4:
      return &list5;
    default:
      return &list6;
  }
}

bool& HandManager::check(int k) {
  switch (k) {
    case 0:
      return check1;
    case 1:
      return check2;
    case 2:
      return check3;
    case 3:
      return check4;
    case 4:
      return check5;
    default:
      return check6;
  }
}

engine::GameObject* HandManager::label_panel_object(int k) const {
  return k >= 0 && static_cast<std::size_t>(k) < textcavas.size()
             ? textcavas[static_cast<std::size_t>(k)].get()
             : nullptr;
}

void HandManager::on_enable() {
  // The slots' home positions are those of the first game; later layouts start from them.
  if (!homes_recorded_) {
    homes_recorded_ = true;
    initializedcardPositions.clear();
    for (const CardRef& slot : cardPositions)
      initializedcardPositions.push_back(slot ? slot->position() : engine::Vec3{});
  }
  for (CardRef* holder : {&placeholder, &discardholder, &finishholder})
    if (*holder) (*holder)->set_active(true);
  start_step(startbool());
}

void HandManager::update() {
  if (finished || !canplay) return;
  handlewildcardjokerimage();
}

engine::Task<> HandManager::startbool() {
  gamestart = false;
  co_await engine::seconds(2.5);
  gamestart = true;
}

}  // namespace rummy_hand
