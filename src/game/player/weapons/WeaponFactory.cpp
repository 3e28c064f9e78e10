/*
 * One ordered table ties each gun name to its kind, and a row's position doubles as the gun's
 * animator id. Name lookups scan that table, and weapon creation turns the kind found there into a
 * concrete class. Models take a separate path: they are built from the name alone, without
 * consulting the table.
 */
#include "game/player/weapons/WeaponFactory.h"

#include <array>

#include "game/player/weapons/WeaponKinds.h"

namespace Kestrune {

namespace {

// Rows must keep their order: inserting or moving one shifts the id of every row after it.
struct GunName {
  std::string_view name;
  WeaponType kind;
};

// In animator id order.
constexpr std::array<GunName, 36> kGuns{{
    {"AK47", WeaponType::AssaultRifle},   {"BREN", WeaponType::AssaultRifle},
    {"FAMAS", WeaponType::AssaultRifle},  {"G36", WeaponType::AssaultRifle},
    {"HK416", WeaponType::AssaultRifle},  {"M4", WeaponType::AssaultRifle},
    {"M10", WeaponType::AssaultRifle},    {"M60", WeaponType::AssaultRifle},
    {"M249", WeaponType::AssaultRifle},   {"MP5", WeaponType::AssaultRifle},
    {"P90", WeaponType::AssaultRifle},    {"QBZ95", WeaponType::AssaultRifle},
    {"SCAL", WeaponType::AssaultRifle},   {"UMP", WeaponType::AssaultRifle},
    {"VECTOR", WeaponType::AssaultRifle}, {"LEWIS", WeaponType::AssaultRifle},
    {"FN", WeaponType::ShotGun},          {"HUDSON", WeaponType::ShotGun},
    {"KSG", WeaponType::ShotGun},         {"SPAS12", WeaponType::ShotGun},
    {"SPAS12L", WeaponType::ShotGun},     {"UTS15", WeaponType::ShotGun},
    {"WINCHERSTER", WeaponType::ShotGun}, {"M1911", WeaponType::HandGun},
    {"DE", WeaponType::HandGun},          {"M92F", WeaponType::HandGun},
    {"P99", WeaponType::HandGun},         {"M629", WeaponType::HandGun},
    {"M32", WeaponType::GrenadeRifle},    {"H30", WeaponType::GrenadeRifle},
    {"AWP", WeaponType::Sniper},          {"LEEENFIELD", WeaponType::Sniper},
    {"LEEENFIELD2", WeaponType::Sniper},  {"M21", WeaponType::Sniper},
    {"MSR", WeaponType::Sniper},          {"SR02", WeaponType::Sniper},
}};

// Checks for the template first, so callers must handle null for a misspelt or absent model.
Object* MakeModel(const std::string& path) {
  if (!TemplateExists(path)) {
    Log::Error("{}: no such gun model", path);
    return nullptr;
  }
  return &Instantiate(path);
}

}  // namespace

// Built on the first call and shared from then on.
WeaponFactory& WeaponFactory::GetInstance() {
  static WeaponFactory factory;
  return factory;
}

// Compares whole names, so "SPAS12" gives 19 and "SPAS12L" gives 20.
std::optional<int> WeaponFactory::GunIndexOf(std::string_view name) {
  for (size_t i = 0; i < kGuns.size(); ++i) {
    if (kGuns[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

// For example, "AWP" is found at index 30, whose row says Sniper.
std::optional<WeaponType> WeaponFactory::KindOf(std::string_view name) {
  auto index = GunIndexOf(name);
  if (!index) return std::nullopt;
  return kGuns[size_t(*index)].kind;
}

std::unique_ptr<Weapon> WeaponFactory::CreateWeapon(std::string_view name) const {
  auto kind = KindOf(name);
  if (!kind) return nullptr;
  switch (*kind) {
    case WeaponType::AssaultRifle: return std::make_unique<AssaultRifle>();
    case WeaponType::ShotGun: return std::make_unique<ShotGun>();
    case WeaponType::HandGun: return std::make_unique<HandGun>();
    case WeaponType::GrenadeRifle: return std::make_unique<GrenadeRifle>();
    case WeaponType::Sniper: return std::make_unique<Sniper>();
    // Reached only if a row gets a kind that has no case above; callers then see the same null as
    // for an unknown name.
    default: return nullptr;
  }
}

Object* WeaponFactory::CreateWeaponModel(std::string_view weaponName) const {
  return MakeModel(fmt::format("{}{}", kWeaponPath, weaponName));
}

// "AWP" loads "Prefabs/Weapons/AWP_MODEL", a separate template from the one CreateWeaponModel
// uses.
Object* WeaponFactory::CreateSnipeMode(std::string_view weaponName) const {
  return MakeModel(fmt::format("{}{}_MODEL", kWeaponPath, weaponName));
}

}  // namespace Kestrune
