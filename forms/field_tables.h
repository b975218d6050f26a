#pragma once

// The fields of every editor dialog, each table in the order the dialog checks them, with the
// messages the user sees. A dialog names its edit controls by the rules' ids and checks them
// with CheckFields(table, ...).

#include <span>
#include <string_view>

#include "forms/field_rules.h"

namespace orvane {

std::span<const FieldRule> SystemEditorFields();
std::span<const FieldRule> StarCompanionFields();
// A construct slot's "Circumference" shares the control of a planet's "Equatorial Radius" but
// may be 0.
std::span<const FieldRule> PlanetoidFields(bool constructSlot);
std::span<const FieldRule> AsteroidFieldFields();
// An outstation has coordinates and no orbit; a habitat inside a system the other way round.
std::span<const FieldRule> SpaceHabitatFields(bool outstation);
std::span<const FieldRule> AtmosphereFields();
std::span<const FieldRule> BiologyFields();
std::span<const FieldRule> CivilizationFields();
std::span<const FieldRule> GasGiantSizeFields();
std::span<const FieldRule> DefineViewFields();
// The coordinate box of "Advanced Printer Settings": smallest and largest x, y, z.
std::span<const FieldRule> PrintBoxFields();

// "Save as Prototype" of the Civilization Editor shows this in place of the field's message.
inline constexpr std::string_view kCivPrototypeFieldError =
    "There was an error in a field, cannot save.";

}  // namespace orvane
