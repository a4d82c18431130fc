// The per-field rules of mods as tables of cases: the three-way rule itself,
// a mod applied and taken out, a mod's status in an image, several mods
// folded into one. Each case is one field (or two) of a sample image held
// in memory, its values compared exactly.
#include <gtest/gtest.h>

#include "image/ImageModel.h"
#include "scenario/ExactValue.h"
#include "scenario/ModApply.h"
#include "scenario/ModFold.h"
#include "scenario/ScenarioHarness.h"

using namespace voska;
using namespace voska::test;

namespace {

// A slot is one number for one field of one record: slotOf makes it from kind, record and field,
// and refOf turns it back into the field and record to write. Speed and Class sit in the same
// aircraft record, so a case can set both in one image.
const std::size_t Speed = slotOf(AircraftKind, 3, AircraftKind.field("speed"));
const std::size_t Class = slotOf(AircraftKind, 3, AircraftKind.field("class"));
const std::size_t Name = slotOf(TargetKind, 5, TargetKind.field("name"));

// A target name's whole field, NULs to its width of 10.
std::string name10(std::string_view bytes) {
    // The copy takes the view's own length, so NULs inside a std::string argument survive, while a
    // plain literal stops at its first NUL. resize then pads: "B-17" becomes four letters and six
    // NULs. Anything longer than 10 is cut.
    std::string name(bytes);
    name.resize(10, '\0');
    return name;
}

// Starts from a fresh sample each time, so no case sees another's write. The comparisons are
// exact, so a name goes in through name10, at its full width.
MemoryImage imageWith(std::size_t slot, const FieldValue& value) {
    MemoryImage image(sampleImage());
    const FieldRef ref = refOf(slot);
    writeField(image, *ref.field, ref.record, value);
    return image;
}

// Of the six info texts only the name is filled, since these rules look at fields alone. A
// ModField is written slot, value, base: the new value comes before the one it replaces.
Mod modOf(std::vector<ModField> fields) { return Mod{{"test", "", "", "", "", ""}, std::move(fields)}; }

// Both sides of a comparison must come from this function. EXPECT_EQ on two const char* compares
// addresses, not letters; that works because each return hands out the same literal every time,
// and it would not be reliable against a literal written in a test.
const char* nameOf(FieldMerge merge) {
    switch (merge) {
    case FieldMerge::Present: return "Present";
    case FieldMerge::Unchanged: return "Unchanged";
    case FieldMerge::Take: return "Take";
    case FieldMerge::Conflict: return "Conflict";
    }
    // Reached only by a value the switch does not list. Two such values would both give "?" and
    // compare equal, so a new FieldMerge needs its own case above.
    return "?";
}

}  // namespace

TEST(FieldMerge, TheRuleAsATruthTable) {
    struct Case {
        bool imageHoldsTheirs, theirsIsBase, imageHoldsBase;
        FieldMerge merge;
    };
    // These five rows are the only ones possible out of eight: the flags are equalities among
    // three values, so two that hold force the third. Image 160, value 160 and base 150 give true,
    // false, false. With all three at 150 every flag holds, and Present wins over Unchanged.
    const Case cases[] = {
        {true, false, false, FieldMerge::Present},   {true, true, true, FieldMerge::Present},
        {false, true, false, FieldMerge::Unchanged}, {false, false, true, FieldMerge::Take},
        {false, false, false, FieldMerge::Conflict},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(mergeField(c.imageHoldsTheirs, c.theirsIsBase, c.imageHoldsBase)), nameOf(c.merge))
            << c.imageHoldsTheirs << c.theirsIsBase << c.imageHoldsBase;
    }
    // Only a take, or a conflict resolved for theirs, writes.
    EXPECT_TRUE(writesTheirs(FieldMerge::Take, ConflictChoice::Refuse));
    EXPECT_TRUE(writesTheirs(FieldMerge::Conflict, ConflictChoice::Theirs));
    EXPECT_FALSE(writesTheirs(FieldMerge::Conflict, ConflictChoice::Ours));
    EXPECT_FALSE(writesTheirs(FieldMerge::Conflict, ConflictChoice::Refuse));
    // Theirs settles conflicts and nothing else. A Present field already holds the value, and an
    // Unchanged one is a field the mod does not alter, so the image's differing value stays.
    EXPECT_FALSE(writesTheirs(FieldMerge::Present, ConflictChoice::Theirs));
    EXPECT_FALSE(writesTheirs(FieldMerge::Unchanged, ConflictChoice::Theirs));
}

TEST(ModPlan, EachFieldByTheRuleInBothDirections) {
    struct Case {
        const char* about;
        std::size_t slot;
        FieldValue image, base, value;
        ModDirection direction;
        ConflictChoice choice;
        FieldMerge merge;
        bool accepted;
        std::optional<FieldValue> written;
    };
    using enum ModDirection;
    using enum ConflictChoice;
    const std::string b24 = name10("B-24D");
    // The explicit 8 keeps the bytes after the NUL: four letters, the NUL, three more. Without it
    // b17 and b17Tail would both be plain "B-17", and the case meant as a conflict would come out
    // as Present.
    const std::string b17 = name10(std::string("B-17\0xyz", 8));
    const std::string b17Tail = name10(std::string("B-17\0abc", 8));
    // Taking out runs the same rule with value and base exchanged. With base 150 and value 160, an
    // image at 160 is a Take that writes 150, one at 150 is Present, and one at 155 is a Conflict
    // in either direction.
    const Case cases[] = {
        {"at the base: taken", Speed, 150LL, 150LL, 160LL, Apply, Refuse, FieldMerge::Take, true, 160LL},
        {"already at the value", Speed, 160LL, 150LL, 160LL, Apply, Refuse, FieldMerge::Present, true, {}},
        {"a third value refuses", Speed, 155LL, 150LL, 160LL, Apply, Refuse, FieldMerge::Conflict, false, {}},
        {"a third value, ours", Speed, 155LL, 150LL, 160LL, Apply, Ours, FieldMerge::Conflict, true, {}},
        {"a third value, theirs", Speed, 155LL, 150LL, 160LL, Apply, Theirs, FieldMerge::Conflict, true, 160LL},
        {"a value equal to its base", Speed, 155LL, 150LL, 150LL, Apply, Refuse, FieldMerge::Unchanged, true, {}},
        // Never clamped: the editors keep class within 0-8.
        {"outside the editors' range", Class, 200LL, 200LL, 255LL, Apply, Refuse, FieldMerge::Take, true, 255LL},
        {"taken out at the value", Speed, 160LL, 150LL, 160LL, Unapply, Refuse, FieldMerge::Take, true, 150LL},
        {"taken out already", Speed, 150LL, 150LL, 160LL, Unapply, Refuse, FieldMerge::Present, true, {}},
        {"taken out, changed since", Speed, 155LL, 150LL, 160LL, Unapply, Refuse, FieldMerge::Conflict, false, {}},
        {"taken out, changed, theirs", Speed, 155LL, 150LL, 160LL, Unapply, Theirs, FieldMerge::Conflict, true,
         150LL},
        {"taken out, changed, ours", Speed, 155LL, 150LL, 160LL, Unapply, Ours, FieldMerge::Conflict, true, {}},
        {"a name at its base", Name, b24, b24, b17, Apply, Refuse, FieldMerge::Take, true, b17},
        // Equal up to the NUL is not equal: the bytes after it differ.
        {"a name that differs after its NUL", Name, b17Tail, b24, b17, Apply, Refuse, FieldMerge::Conflict, false, {}},
        {"a name taken out", Name, b17, b24, b17, Unapply, Refuse, FieldMerge::Take, true, b24},
    };
    for (const Case& c : cases) {
        MemoryImage image = imageWith(c.slot, c.image);
        const Mod mod = modOf({{c.slot, c.value, c.base, {}}});
        const ModPlan plan = planMod(mod, image, c.direction, c.choice);
        // The checks below index steps[0], so a wrong count ends the test here instead of reading
        // past the end.
        ASSERT_EQ(plan.steps.size(), 1u) << c.about;
        EXPECT_EQ(nameOf(plan.steps[0].merge), nameOf(c.merge)) << c.about;
        EXPECT_EQ(plan.steps[0].image, c.image) << c.about;
        EXPECT_EQ(plan.accepted(), c.accepted) << c.about;
        if (c.written) {
            ASSERT_EQ(plan.changes.size(), 1u) << c.about;
            EXPECT_EQ(plan.changes[0].slot, c.slot) << c.about;
            // The change starts from what the image held, not from the mod's base: a conflict
            // settled for theirs goes from 155 to 160, though the base is 150.
            EXPECT_EQ(plan.changes[0].from, c.image) << c.about;
            EXPECT_EQ(plan.changes[0].to, *c.written) << c.about;
        } else {
            EXPECT_TRUE(plan.changes.empty()) << c.about;
        }
    }
}

// One step, planned once, is described for several directions and choices, since conflictText
// takes both as arguments. It fits Unapply too, because 155 is a third value whichever way the mod
// goes. Applying names the base and then the value, taking out names them the other way round, and
// a refusal adds no ending.
TEST(ModPlan, AConflictSaysAllThreeValuesAndItsResolution) {
    MemoryImage image = imageWith(Speed, 155LL);
    const Mod mod = modOf({{Speed, 160LL, 150LL, {}}});
    const ModPlan plan = planMod(mod, image, ModDirection::Apply, ConflictChoice::Refuse);
    const ModStep& step = plan.steps[0];
    EXPECT_EQ(conflictText(mod, step, ModDirection::Apply, ConflictChoice::Refuse),
              "aircraft.3.speed: the image holds 155, the mod's base 150 and its value 160");
    EXPECT_EQ(conflictText(mod, step, ModDirection::Apply, ConflictChoice::Ours),
              "aircraft.3.speed: the image holds 155, the mod's base 150 and its value 160; the image's 155 is kept "
              "(--ours)");
    EXPECT_EQ(conflictText(mod, step, ModDirection::Unapply, ConflictChoice::Theirs),
              "aircraft.3.speed: the image holds 155, the mod's value 160 and its base 150; the base 150 is restored "
              "(--theirs)");
    // A name's bytes after the NUL show, so two names that look alike do not.
    const Mod names = modOf({{Name, name10("B-17"), name10("B-24D"), {}}});
    // The field holds B-24D, a NUL, a z and three NULs of padding. The text shows the inner NUL
    // and the z but drops the padding.
    MemoryImage other = imageWith(Name, name10(std::string("B-24D\0z", 7)));
    const ModPlan namePlan = planMod(names, other, ModDirection::Apply, ConflictChoice::Refuse);
    EXPECT_EQ(conflictText(names, namePlan.steps[0], ModDirection::Apply, ConflictChoice::Refuse),
              "target.5.name: the image holds \"B-24D\\u0000z\", the mod's base \"B-24D\" and its value \"B-17\"");
}

TEST(ModStatus, AppliedPartlyOrNot) {
    struct Case {
        const char* about;
        std::vector<std::vector<ModField>> mods;
        std::vector<std::pair<std::size_t, long long>> image;  // the fields set in the sample
        std::vector<ModState> states;
        std::vector<std::vector<FieldMerge>> differing;  // each mod's fields not at its value
        // Counts the fields a mod is credited with through a later mod's base instead of by the
        // image itself. In the chain the image holds 170, the first mod's value is 160 and the
        // second mod's base is 160, so the first is Applied with one carried.
        std::vector<std::size_t> carried;
    };
    using enum ModState;
    const Case cases[] = {
        {"every field at the value", {{{Speed, 160LL, 150LL, {}}, {Class, 7LL, 3LL, {}}}}, {{Speed, 160}, {Class, 7}},
         {Applied}, {{}}, {0}},
        {"one at its base", {{{Speed, 160LL, 150LL, {}}, {Class, 7LL, 3LL, {}}}}, {{Speed, 160}, {Class, 3}},
         {PartlyApplied}, {{FieldMerge::Take}}, {0}},
        {"none, one changed since", {{{Speed, 160LL, 150LL, {}}, {Class, 7LL, 3LL, {}}}}, {{Speed, 150}, {Class, 5}},
         {NotApplied}, {{FieldMerge::Take, FieldMerge::Conflict}}, {0}},
        // B was made on top of A: A's value lives on under B's.
        {"a chain", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 160LL, {}}}}, {{Speed, 170}}, {Applied, Applied},
         {{}, {}}, {1, 0}},
        {"a chain whose later mod is out", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 160LL, {}}}}, {{Speed, 160}},
         {Applied, NotApplied}, {{}, {FieldMerge::Take}}, {0, 0}},
        // B set the same field over the same base: A's value is gone.
        {"a collision the later won", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 150LL, {}}}}, {{Speed, 170}},
         {NotApplied, Applied}, {{FieldMerge::Conflict}, {}}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Each case sets every field its mods touch, so no result hangs on the sample's own
        // values.
        MemoryImage image(sampleImage());
        for (const auto& [slot, value] : c.image) {
            const FieldRef ref = refOf(slot);
            writeField(image, *ref.field, ref.record, value);
        }
        std::vector<Mod> mods;
        for (const auto& fields : c.mods) mods.push_back(modOf(fields));
        const std::vector<ModStatus> statuses = modStatuses(mods, image);
        ASSERT_EQ(statuses.size(), c.states.size()) << c.about;
        for (std::size_t m = 0; m < statuses.size(); ++m) {
            EXPECT_EQ(static_cast<int>(statuses[m].state), static_cast<int>(c.states[m])) << c.about << ", mod " << m;
            // The merges are compared as a list, so their order counts too: Speed's Take comes
            // before Class's Conflict.
            std::vector<FieldMerge> merges;
            for (const ModStep& step : statuses[m].differing) merges.push_back(step.merge);
            EXPECT_EQ(merges, c.differing[m]) << c.about << ", mod " << m;
            EXPECT_EQ(statuses[m].carried, c.carried[m]) << c.about << ", mod " << m;
        }
    }
}

// A fold keeps the first mod's base and the last mod's value, each with the index of the mod it
// came from: 150 to 160, then 160 to 170, folds to 150 to 170 with value from mod 1 and base from
// mod 0. A mod whose base is not the value so far collides, unless it sets that same value; then
// the first mod stays the source.
TEST(ModFold, ChainsSameValuesAndCollisions) {
    struct Expected {
        std::size_t slot;
        long long value, base;
        std::size_t valueMod, baseMod;
    };
    struct Case {
        const char* about;
        std::vector<std::vector<ModField>> mods;
        bool laterWins;
        std::vector<Expected> fields;
        std::vector<std::vector<std::pair<std::size_t, long long>>> collisions;  // each: the mods and their values
    };
    const Case cases[] = {
        {"a chain", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 160LL, {}}}}, false, {{Speed, 170, 150, 1, 0}}, {}},
        {"the same value", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 160LL, 150LL, {}}}}, false, {{Speed, 160, 150, 0, 0}},
         {}},
        {"the same value over another base", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 160LL, 140LL, {}}}}, false,
         {{Speed, 160, 150, 0, 0}}, {}},
        {"a collision", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 150LL, {}}}}, false, {{Speed, 170, 150, 1, 0}},
         {{{0, 160}, {1, 170}}}},
        {"a collision over another base", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 140LL, {}}}}, true,
         {{Speed, 170, 150, 1, 0}}, {{{0, 160}, {1, 170}}}},
        {"different fields", {{{Speed, 160LL, 150LL, {}}}, {{Class, 7LL, 3LL, {}}}}, false,
         {{Speed, 160, 150, 0, 0}, {Class, 7, 3, 1, 1}}, {}},
        // Every mod that sets the field is listed, the chained one too.
        {"a chain, then a collision",
         {{{Speed, 160LL, 150LL, {}}}, {{Speed, 170LL, 160LL, {}}}, {{Speed, 180LL, 150LL, {}}}},
         true,
         {{Speed, 180, 150, 2, 0}},
         {{{0, 160}, {1, 170}, {2, 180}}}},
        {"a chain back to the base", {{{Speed, 160LL, 150LL, {}}}, {{Speed, 150LL, 160LL, {}}}}, false,
         {{Speed, 150, 150, 1, 0}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Mod> mods;
        for (const auto& fields : c.mods) mods.push_back(modOf(fields));
        const ModFold fold = foldMods(mods, c.laterWins);
        // In the plain collision case the field is filled with the later 170 although laterWins is
        // false. The fields alone therefore do not tell a refused fold from a good one; accepted()
        // does.
        EXPECT_EQ(fold.accepted(), c.laterWins || c.collisions.empty()) << c.about;
        ASSERT_EQ(fold.mod.fields.size(), c.fields.size()) << c.about;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            const ModField& got = fold.mod.fields[i];
            const Expected& want = c.fields[i];
            EXPECT_EQ(got.slot, want.slot) << c.about;
            EXPECT_EQ(got.value, FieldValue(want.value)) << c.about;
            EXPECT_EQ(got.base, FieldValue(want.base)) << c.about;
            EXPECT_EQ(got.valueMod, want.valueMod) << c.about;
            EXPECT_EQ(got.baseMod, want.baseMod) << c.about;
        }
        ASSERT_EQ(fold.collisions.size(), c.collisions.size()) << c.about;
        for (std::size_t i = 0; i < c.collisions.size(); ++i) {
            std::vector<std::pair<std::size_t, long long>> settings;
            for (const Collision::Setting& s : fold.collisions[i].settings) {
                settings.emplace_back(s.mod, std::get<long long>(s.value));
            }
            // The slot is fixed here, and std::get above throws on a text, so a new case may
            // collide only on Speed unless this loop changes too.
            EXPECT_EQ(fold.collisions[i].slot, Speed) << c.about;
            EXPECT_EQ(settings, c.collisions[i]) << c.about;
        }
    }
}
