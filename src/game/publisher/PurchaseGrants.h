#pragma once

#include <string_view>

#include "game/Prelude.h"

// What a paid order gives, shared by the live purchase, the store listener and the orders delivered late, so
// that each grants the same goods.
namespace PurchaseGrants {

// The first paid order of the install adds three golden boxes, without a popup. True when this was it.
bool GrantFirstPayment();

// Store entry `entryId`, its contents and purchase mark, with the extras of the monthly card (9013) and the
// membership (9010, whose period starts today).
void GrantStoreEntry(int entryId);

// A first subscription to plan 45 (weekly), 46 (monthly) or 47 (yearly): the tier, a silver box, the
// members' weapon on the very first one, and one more membership day. True on the very first one; false
// also for any other id, which grants nothing.
bool GrantMembership(int chargePoint);

// A weapon or piece of equipment sold for money at charge point `chargePoint`; false when none is.
bool GrantUnlock(int chargePoint);

// An order that the store delivered after the game last ran: any two characters, then the charge point id.
// No popup is shown. Malformed text and unknown points are logged and skipped.
void GrantMissOrder(std::string_view order);

}  // namespace PurchaseGrants
