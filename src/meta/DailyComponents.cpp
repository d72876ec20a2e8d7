/*
 * Binds each component type of the daily screens to the string that a template names it by.
 */
#include "meta/DailyComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "meta/GachaItem.h"
#include "meta/GachaUI.h"
#include "meta/ShopItemDay.h"
#include "meta/ShopItemRows.h"
#include "meta/ShopUI.h"
#include "meta/SiginItem.h"
#include "meta/SiginUI.h"
#include "meta/TaskItemUI.h"
#include "meta/TaskUI.h"
#include "meta/TaskUpdateItem.h"

// The string is the lookup key, so renaming one here means changing the templates that use it.
// GachaUI and GachaItem return the same string from TypeName.
void RegisterDailyComponents(engine::ComponentRegistry& registry) {
  registry.Add<TaskUI>("TaskUI");
  registry.Add<TaskItemUI>("TaskItemUI");
  registry.Add<TaskUpdateItem>("TaskUpdateItem");
  registry.Add<SiginUI>("SiginUI");
  registry.Add<SiginItem>("SiginItem");
  registry.Add<GachaUI>("GachaUI");
  registry.Add<GachaItem>("GachaItem");
  registry.Add<ShopUI>("ShopUI");
  registry.Add<ShopItemDay>("ShopItemDay");
  registry.Add<ShopItemBox>("ShopItemBox");
  registry.Add<ShopItemGold>("ShopItemGold");
  registry.Add<ItemBoxItem>("ItemBoxItem");
  registry.Add<ItemGoldItem>("ItemGoldItem");
}
