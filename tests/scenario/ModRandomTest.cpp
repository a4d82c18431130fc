// Mods applied and taken out again: every byte comes back, and random mods
// made on random bases, applied in random orders and taken out in reverse,
// do to the image exactly what a plain model of its fields says.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "image/ImageModel.h"
#include "scenario/ExactValue.h"
#include "scenario/ModApply.h"
#include "scenario/ModWrite.h"
#include "scenario/ScenarioHarness.h"
#include "support/WritableBytes.h"

using namespace voska;
using namespace voska::test;

namespace {

void write(MemoryImage& image, std::size_t slot, const FieldValue& value) {
    const FieldRef ref = refOf(slot);
    writeField(image, *ref.field, ref.record, value);
}

// Plans the mod and writes the plan when it is accepted, as the command does.
bool run(const Mod& mod, MemoryImage& image, ModDirection direction) {
    const ModPlan plan = planMod(mod, image, direction, ConflictChoice::Refuse);
    if (!plan.accepted()) return false;
    for (const Change& change : plan.changes) write(image, change.slot, change.to);
    return true;
}

// Any value the field can hold: a byte 0-255, or a name of any length with
// NULs after it or other bytes.
FieldValue randomValue(std::size_t slot, std::mt19937& random) {
    const Field& field = *refOf(slot).field;
    std::uniform_int_distribution<int> byte(0, 255);
    if (!field.isName()) return static_cast<long long>(byte(random));
    std::string name;
    const auto length = std::uniform_int_distribution<std::uint32_t>(0, field.width)(random);
    while (name.size() < length) name.push_back(static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random)));
    const bool tail = random() % 2 == 0;
    while (name.size() < field.width) {
        name.push_back(tail && name.size() > length ? static_cast<char>(byte(random)) : '\0');
    }
    return name;
}

// The image with `count` fields of the pool set to random values.
std::string varied(std::string image, const std::vector<std::size_t>& pool, int count, std::mt19937& random) {
    MemoryImage bytes(std::move(image));
    for (int i = 0; i < count; ++i) {
        const std::size_t slot = pool[random() % pool.size()];
        write(bytes, slot, randomValue(slot, random));
    }
    return bytes.bytes();
}

// The fields alone, each exactly as stored.
using Model = std::vector<FieldValue>;

Model modelOf(MemoryImage& image) {
    Model model;
    for (std::size_t slot = 0; slot < slotCount(); ++slot) model.push_back(readExact(image, slot));
    return model;
}

// The model's own reading of the rule: every field at the starting value or
// at the target value, and the target value set; a field at any other value
// refuses the mod, which then changes nothing.
bool runModel(const Mod& mod, Model& model, ModDirection direction) {
    Model next = model;
    for (const ModField& field : mod.fields) {
        const FieldValue& from = direction == ModDirection::Apply ? field.base : field.value;
        const FieldValue& to = direction == ModDirection::Apply ? field.value : field.base;
        FieldValue& held = next[field.slot];
        if (held == to || from == to) continue;
        if (held != from) return false;
        held = to;
    }
    model = std::move(next);
    return true;
}

}  // namespace

TEST(ModRoundTrip, ApplyThenUnapplyRestoresEveryByte) {
    // Every field of the image changed, names to bytes after their NULs and
    // numbers far outside the editors' ranges, on a base whose bytes outside
    // the fields are not zeros.
    const Bytes base = patternedImage(ImageLength + 100, 3);
    Bytes modded = base;
    for (std::size_t i = 0; i < ImageLength; ++i) {
        if (writableByte(i)) modded[i] = static_cast<std::uint8_t>(base[i] * 7 + 1);
    }
    const MadeMod made = makeMod(textOf(base), textOf(modded), {"all", "", "", "", "", ""});
    const ModRead mod = readMod(made.text);
    ASSERT_TRUE(mod.errors.empty()) << mod.errors[0].message;
    MemoryImage image(base);
    ASSERT_TRUE(run(mod.mod, image, ModDirection::Apply));
    for (std::size_t i = 0; i < base.size(); ++i) {
        ASSERT_EQ(static_cast<std::uint8_t>(image.bytes()[i]), writableByte(i) ? modded[i] : base[i]) << i;
    }
    ASSERT_TRUE(run(mod.mod, image, ModDirection::Unapply));
    EXPECT_EQ(changedOffsets(base, Bytes(image.bytes().begin(), image.bytes().end())), std::vector<std::size_t>{});
}

TEST(ModRoundTrip, RandomModsOnRandomBasesFollowTheModel) {
    std::size_t restored = 0;
    std::size_t refused = 0;
    std::size_t applied = 0;
    constexpr int Rounds = 40;
    for (int round = 0; round < Rounds; ++round) {
        std::mt19937 random(static_cast<std::uint32_t>(round) * 7919u + 1u);
        // A few dozen fields, names among them, so that mods meet.
        std::vector<std::size_t> pool;
        while (pool.size() < 40) pool.push_back(random() % slotCount());
        for (int n = 1; n <= 8; ++n) pool.push_back(slotOf(TargetKind, n, TargetKind.field("name")));
        const Bytes sampleBytes = sampleImage();
        const std::string sample(sampleBytes.begin(), sampleBytes.end());
        std::vector<std::string> bases = {sample, varied(sample, pool, 6, random), varied(sample, pool, 6, random)};

        std::vector<Mod> mods;
        for (int m = 0; m < 5; ++m) {
            // A mod on one of the bases, or on top of an earlier mod's image.
            const std::string& base = bases[random() % bases.size()];
            const std::string modded = varied(base, pool, 1 + static_cast<int>(random() % 8), random);
            const ModRead read = readMod(makeMod(base, modded, {"mod " + std::to_string(m), "", "", "", "", ""}).text);
            ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
            mods.push_back(read.mod);
            bases.push_back(modded);
        }
        const std::string start = bases[random() % 3];
        MemoryImage image(start);
        Model model = modelOf(image);
        std::vector<std::size_t> order(mods.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), random);

        std::vector<std::size_t> in;
        for (const std::size_t m : order) {
            const bool expected = runModel(mods[m], model, ModDirection::Apply);
            ASSERT_EQ(run(mods[m], image, ModDirection::Apply), expected) << "round " << round << ", mod " << m;
            ASSERT_EQ(modelOf(image), model) << "round " << round << ", mod " << m;
            if (expected) {
                in.push_back(m);
                ++applied;
            } else {
                ++refused;
            }
        }
        for (auto m = in.rbegin(); m != in.rend(); ++m) {
            const bool expected = runModel(mods[*m], model, ModDirection::Unapply);
            ASSERT_EQ(run(mods[*m], image, ModDirection::Unapply), expected) << "round " << round << ", out " << *m;
            ASSERT_EQ(modelOf(image), model) << "round " << round << ", out " << *m;
        }
        // Nothing outside the fields ever moves; where the model is back at
        // the start, so is every byte.
        const Bytes before(start.begin(), start.end());
        const Bytes after(image.bytes().begin(), image.bytes().end());
        ASSERT_EQ(forbiddenChange(before, after), std::nullopt) << "round " << round;
        MemoryImage startImage(start);
        if (model == modelOf(startImage)) {
            EXPECT_EQ(after, before) << "round " << round;
            ++restored;
        }
    }
    // The rounds cover all three outcomes.
    EXPECT_GT(applied, static_cast<std::size_t>(Rounds));
    EXPECT_GT(refused, static_cast<std::size_t>(Rounds) / 4);
    EXPECT_GT(restored, static_cast<std::size_t>(Rounds) / 4);
}
