// Scene files: fields by type, templates, and every problem reported with
// its file and line before anything runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/Describe.h"
#include "engine/SceneLoader.h"
#include "engine/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneFolder.h"

namespace {

struct Row {
    static constexpr const char* kRecordName = "Row";
    std::string key;
    int32_t v = 0;
    static void describe(engine::RecordInfo<Row>& r) {
        r.field("key", &Row::key);
        r.field("v", &Row::v);
    }
};

class Fields : public engine::Component {
public:
    int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Sprite> sprite;
    std::vector<Row> rows;
    std::vector<engine::Ref<engine::Object>> list;
    static void describe(engine::ClassInfo<Fields>& c) {
        c.field("i", &Fields::i);
        c.field("f", &Fields::f);
        c.field("b", &Fields::b);
        c.field("s", &Fields::s);
        c.field("target", &Fields::target);
        c.field("sprite", &Fields::sprite);
        c.field("rows", &Fields::rows);
        c.field("list", &Fields::list);
    }
};
HK_COMPONENT(Fields);

engine::Diagnostics problems(hk::test::Harness& h, const std::string& yaml) {
    engine::Diagnostics d;
    engine::SceneLoader loader(h.engine().scene(), HK_TEST_ASSETS);
    loader.build("t", d, &yaml);
    return d;
}

TEST(SceneLoader, ReadsEveryKindOfFieldAndResolvesReferencesAfterTheTreeExists) {
    hk::test::Harness h;
    h.load(R"(
objects:
  - name: A
    components:
      Fields:
        i: -3
        f: 0.5
        b: true
        s: hello
        target: /B/C
        sprite: /B
        rows: [{key: isvHeart, v: 1}, {key: issHeart, v: 0}]
        list: [/B, /B/C]
  - name: B
    components: {Sprite: {order: 2}}
    children: [{name: C, components: {Fields: {target: ..}}}]
)");
    auto* f = h.obj("/A").get<Fields>();
    EXPECT_EQ(f->i, -3);
    EXPECT_FLOAT_EQ(f->f, 0.5f);
    EXPECT_TRUE(f->b);
    EXPECT_EQ(f->s, "hello");
    EXPECT_EQ(f->target.get(), &h.obj("/B/C"));
    EXPECT_EQ(f->sprite->order, 2);
    ASSERT_EQ(f->rows.size(), 2u);
    EXPECT_EQ(f->rows[1].key, "issHeart");
    EXPECT_EQ(f->list[1].get(), &h.obj("/B/C"));
    EXPECT_EQ(h.obj("/B/C").get<Fields>()->target.get(), &h.obj("/B"));  // relative to the holder
}

TEST(SceneLoader, TemplatesRepeatAStructureWithParameters) {
    hk::test::Harness h;
    h.load(R"(
templates:
  Key:
    params: {v: "0"}
    object:
      name: key${v}
      components: {Fields: {s: $v, i: 1}}
      children: [{name: img}]
objects:
  - name: Pad
    children:
      - {use: Key, with: {v: "7"}, position: [10, 20]}
      - {use: Key, name: ok, with: {v: ok}, components: {Fields: {i: 2}}, children: [{name: extra}]}
)");
    EXPECT_EQ(h.obj("/Pad/key7").get<Fields>()->s, "7");
    EXPECT_FLOAT_EQ(h.obj("/Pad/key7").localPosition().y, 20);
    EXPECT_EQ(h.obj("/Pad/ok").get<Fields>()->s, "ok");
    EXPECT_EQ(h.obj("/Pad/ok").get<Fields>()->i, 2);  // the use overrides a field
    // The template's children come first, then the use's own.
    ASSERT_EQ(h.obj("/Pad/ok").childCount(), 2u);
    EXPECT_EQ(h.obj("/Pad/ok").childAt(0)->name(), "img");
    EXPECT_EQ(h.obj("/Pad/ok").childAt(1)->name(), "extra");
    EXPECT_EQ(h.obj("/Pad/key7").childCount(), 1u);
}

// A scene loaded again reuses its parsed files; a file changed on disk (in
// size or only in its time) is read again, and a broken one is never kept.
TEST(SceneFiles, AFileIsParsedOnceAndReadAgainWhenItChangesOnDisk) {
    hk::test::SceneFolder folder({
        {"room", "imports: [parts.yaml]\nobjects: [{use: Part}]\n"},
        {"parts", "templates: {Part: {name: one}}\n"},
    });
    hk::test::Harness h(folder.options());
    auto& files = h.engine().sceneFiles();
    auto parts = folder.dir / "scenes" / "parts.yaml";
    auto rewrite = [&](const std::string& text) {
        auto before = std::filesystem::last_write_time(parts);
        std::ofstream(parts) << text;
        // Some file systems keep coarse times: make the change visible.
        std::filesystem::last_write_time(parts, before + std::chrono::seconds(1));
    };
    ASSERT_TRUE(h.engine().loadSceneNow("room"));
    EXPECT_EQ(files.parses(), 2u);
    ASSERT_TRUE(h.engine().loadSceneNow("room"));
    EXPECT_EQ(files.parses(), 2u) << "nothing changed, nothing parsed";
    EXPECT_NO_THROW(h.obj("/one"));

    rewrite("templates: {Part: {name: two}}\n");  // the same size, a new time
    ASSERT_TRUE(h.engine().loadSceneNow("room"));
    EXPECT_EQ(files.parses(), 3u);
    EXPECT_NO_THROW(h.obj("/two"));

    rewrite("templates: {Part: {name: [}}\n");
    EXPECT_FALSE(h.engine().loadSceneNow("room"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "scenes/parts.yaml:1"));
    rewrite("templates: {Part: {name: three}}\n");
    ASSERT_TRUE(h.engine().loadSceneNow("room"));
    EXPECT_NO_THROW(h.obj("/three"));

    size_t parsed = files.parses();
    files.forget();
    ASSERT_TRUE(h.engine().loadSceneNow("room"));
    EXPECT_EQ(files.parses(), parsed + 2);

    // A picture the scene misses is looked for again at the next load.
    rewrite("templates: {Part: {name: four, components: {Sprite: {picture: late.svg}}}}\n");
    EXPECT_FALSE(h.engine().loadSceneNow("room"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "picture 'late.svg' does not exist"));
    std::filesystem::create_directories(folder.dir / "pictures");
    std::ofstream(folder.dir / "pictures" / "late.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    ASSERT_TRUE(h.engine().loadSceneNow("room"));
    EXPECT_NO_THROW(h.obj("/four"));
}

TEST(SceneLoader, ReportsEveryProblemWithFileAndLine) {
    hk::test::Harness h;
    auto d = problems(h, R"(objects:
  - name: A
    components:
      Nope: {}
      Fields:
        i: many
        zz: 1
        target: /Missing
        sprite: /A
        rows: [{key: k, w: 2}]
  - name: B
    components: {Sprite: {picture: not/there.svg}}
  - {use: Unknown}
)");
    std::string text = d.text();
    for (const char* expected : {
             "t.yaml:4: unknown component 'Nope'",
             "t.yaml:6: expected a 32-bit integer, found 'many'",
             "t.yaml:7: unknown field 'zz' of Fields",
             "t.yaml:8: reference '/Missing' resolves to nothing",
             "t.yaml:9: reference '/A' does not fit: it has no Sprite",
             "t.yaml:10: unknown field 'w' of Row",
             "t.yaml:12: picture 'not/there.svg' does not exist: no file /",
             "t.yaml:13: unknown template 'Unknown'",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << text;
}

// A mistake that templates repeat lists the first hundred problems, then
// how many more there are; the log counts them all.
TEST(SceneLoader, PastAHundredProblemsTheRestAreCounted) {
    hk::test::Harness h;
    std::string yaml = "templates:\n  Bad: {name: b, components: {Nope: {}}}\nobjects:\n";
    for (int i = 0; i < 250; ++i) yaml += "  - {use: Bad}\n";
    engine::Diagnostics d = problems(h, yaml);
    EXPECT_EQ(d.count(), 250u);
    EXPECT_EQ(d.items().size(), 100u);
    std::string text = d.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 101) << text;
    EXPECT_NE(text.find("t.yaml:2 (template used at t.yaml:103): unknown component 'Nope'\n"
                        "... and 150 more problems\n"),
              std::string::npos)
        << text;

    EXPECT_FALSE(h.engine().loadSceneText(yaml, "t"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "... and 150 more problems"));
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "Scene t not loaded: 250 problem(s)."));
}

// The assets may be installed anywhere: a missing file is named in full.
TEST(SceneLoader, AMissingSceneFileIsNamedByItsAbsolutePath) {
    hk::test::Harness h;
    engine::Diagnostics d = h.engine().checkScene("nowhere");
    std::string where = (std::filesystem::absolute(HK_TEST_ASSETS) / "scenes" / "nowhere.yaml").lexically_normal();
    EXPECT_NE(d.text().find("scenes/nowhere.yaml: the file " + where + " does not exist"), std::string::npos) << d.text();
}

// Nine levels of aliases, each repeating the one before ten times: a
// billion nodes in under a kilobyte.
std::string aliasBomb() {
    std::string text = "objects:\n  - name: A\n    components:\n      Fields:\n        rows:\n";
    text += "          - &a0 {key: k, v: 1}\n";
    for (int level = 1; level <= 9; ++level) {
        text += "          - &a" + std::to_string(level) + " [";
        for (int i = 0; i < 10; ++i) text += (i ? ", *a" : "*a") + std::to_string(level - 1);
        text += "]\n";
    }
    return text;
}

// Templates of ten uses each, six deep: a million objects.
std::string templateBomb() {
    std::string text = "templates:\n  T0: {name: x}\n";
    for (int level = 1; level <= 6; ++level) {
        text += "  T" + std::to_string(level) + ": {name: x, children: [";
        for (int i = 0; i < 10; ++i) text += (i ? ", {use: T" : "{use: T") + std::to_string(level - 1) + "}";
        text += "]}\n";
    }
    return text + "objects:\n  - {use: T6}\n";
}

// A chain of templates, each using the next with a parameter that grows:
// `grow` is the next one's value in terms of $v.
std::string growingChain(int levels, const std::string& grow) {
    std::string text = "templates:\n";
    for (int level = 0; level < levels; ++level)
        text += "  T" + std::to_string(level) + ": {use: T" + std::to_string(level + 1) + ", with: {v: " + grow + "}}\n";
    text += "  T" + std::to_string(levels) + ": {name: x, components: {Fields: {s: $v}}}\n";
    return text + "objects:\n  - {use: T0, with: {v: a}}\n";
}

// What comes from outside the code is refused with its file and line, and
// never leaves the assets folder nor takes the game's memory.
TEST(SceneLoader, OutsideInputIsRefusedWithFileAndLine) {
    hk::test::Harness h;
    struct Case {
        std::string yaml;
        const char* expected;
    } cases[] = {
        {"objects:\n  - {include: ../../x}\n", "t.yaml:2: '../../x' names a file outside scenes/"},
        {"objects:\n  - {include: /etc/hostname}\n", "t.yaml:2: '/etc/hostname' names a file outside scenes/"},
        {"objects:\n  - {include: main/../../../x.yaml}\n", "t.yaml:2: 'main/../../../x.yaml' names a file outside scenes/"},
        {"imports: [../config/hollowkey.yaml]\nobjects: []\n", "t.yaml:1: '../config/hollowkey.yaml' names a file outside scenes/"},
        {"objects:\n  - {include: main}\n", "t.yaml:2: file scenes/main cannot be read"},
        {aliasBomb(), "grows past"},
        {"objects: &o [*o]\n", "t.yaml:1: a YAML alias inside its own anchor"},
        {"objects: " + std::string(100'000, '['), "t.yaml:1:"},
        {templateBomb(), "the scene grows past 10000 objects"},
        // A template's name given as a parameter is known only as it
        // expands: using itself so, it meets the bounds on nesting.
        {"templates:\n  T: {use: $n, with: {n: T}}\nobjects:\n  - {use: T, with: {n: T}}\n",
         "t.yaml:2 (template used at t.yaml:2 (template used at"},
        {"templates:\n  T: {use: $n, with: {n: T}}\nobjects:\n  - {use: T, with: {n: T}}\n", "templates nest deeper than 64 levels"},
        {"templates:\n  T: {name: x, children: [{use: $n, with: {n: $n}}, {use: $n, with: {n: $n}}]}\n"
         "objects:\n  - {use: T, with: {n: T}}\n",
         "objects nest deeper than 64 levels"},
        // Parameters passed on doubled: a billion nodes, or of text, from
        // thirty lines.
        {growingChain(30, "[$v, $v]"), "templates copy more than 100000 nodes or 1 MiB of text"},
        {growingChain(30, "\"${v}${v}\""), "templates copy more than 100000 nodes or 1 MiB of text"},
        {growingChain(30, "[[[[[[[[[[$v]]]]]]]]]]"), "template parameter 'v' nests deeper than 200 levels"},
        {"objects:\n  - name: B\n    components: {Sprite: {picture: " + std::string(100'000, 'p') + "}}\n",
         "t.yaml:3: picture 'pppp"},
    };
    for (auto& c : cases) {
        std::string text = problems(h, c.yaml).text();
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\nin:\n" << text.substr(0, 400);
    }
    // A scene name is a file name too.
    engine::Diagnostics d;
    engine::SceneLoader(h.engine().scene(), HK_TEST_ASSETS).build("../config/hollowkey", d);
    EXPECT_NE(d.text().find("'../config/hollowkey.yaml' names a file outside scenes/"), std::string::npos) << d.text();
}

// A scene file is bounded as it is read: one far larger than a room needs
// is refused before it is parsed (its limit a setting), and past the bounds
// on objects and nodes the parse stops where it is, naming file and line.
TEST(SceneLoader, AFileIsBoundedBeforeAndWhileItIsRead) {
    std::string objects = "objects:\n";
    for (int i = 0; i < 10'500; ++i) objects += "  - {name: o" + std::to_string(i) + "}\n";
    // Lines of a hundred numbers each, a list of them: nodes, no objects.
    std::string hundred = "1";
    for (int i = 1; i < 100; ++i) hundred += ",1";
    std::string numbers = "objects:\n  - name: A\n    components:\n      Fields:\n        list:\n";
    for (int line = 0; line < 6'000; ++line) numbers += "          - [" + hundred + "]\n";
    struct Case {
        const std::string& text;
        float limitMB;  // 0: the default
        std::string expected;
    } cases[] = {
        {objects, 0, "scenes/big.yaml:10002: the scene grows past 10000 objects (far more than any scene file needs)"},
        {objects, 0.125f, "scenes/big.yaml: file scenes/big.yaml is " + std::to_string(objects.size()) +
                              " bytes, more than the 0.125 MiB a scene file may be (the setting scenes.max_file_mb)"},
        {numbers, 0, "scenes/big.yaml:4956: the data grows past 500000 nodes"},
    };
    for (auto& c : cases) {
        hk::test::SceneFolder folder({{"big", c.text}});
        hk::test::Harness h(folder.options());
        if (c.limitMB > 0) h.engine().config().set("scenes.max_file_mb", std::to_string(c.limitMB));
        std::string text = h.engine().checkScene("big").text();
        EXPECT_EQ(text, c.expected + "\n");
    }
}

// A template that uses itself, directly or through others, would expand
// without end: the cycle is refused where it closes, named in full, and
// nothing of it is built. Templates used many times, or around another's
// use, are no cycle.
TEST(SceneLoader, TemplatesThatUseThemselvesAreRefusedNamingTheCycle) {
    hk::test::Harness h;
    struct Case {
        const char* yaml;
        const char* expected;
    } cases[] = {
        {"templates:\n  T: {name: x, children: [{use: T}]}\nobjects:\n  - {use: T}\n",
         "t.yaml:2: template cycle T -> T: a template may not use itself, directly or through others"},
        {"templates:\n  T: {use: T}\nobjects:\n  - {use: T}\n", "t.yaml:2: template cycle T -> T:"},
        {"templates:\n  A: {name: a, children: [{use: B}]}\n  B: {use: C}\n"
         "  C: {name: c, children: [{name: d, children: [{use: A}]}]}\nobjects:\n  - {use: A}\n",
         "t.yaml:4: template cycle A -> B -> C -> A:"},
        // Through a value passed on, placed as a child.
        {"templates:\n  A: {name: a, children: [{use: B, with: {inner: {use: A}}}]}\n"
         "  B: {name: b, children: [$inner]}\nobjects:\n  - {use: A}\n",
         "t.yaml:2: template cycle A -> A:"},
    };
    for (auto& c : cases) {
        engine::Diagnostics d;
        engine::SceneLoader loader(h.engine().scene(), HK_TEST_ASSETS);
        std::string yaml = c.yaml;
        auto roots = loader.build("t", d, &yaml);
        std::string text = d.text();
        EXPECT_EQ(text.find(c.expected), 0u) << c.expected << "\nin:\n" << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one problem:\n" << text;
        EXPECT_TRUE(roots.empty());
    }

    // A cycle that a later file closes: the included file's template uses
    // the scene's, which uses it.
    hk::test::SceneFolder folder({
        {"room", "templates:\n  A: {name: a, children: [{use: B}]}\nobjects:\n  - {include: more.yaml}\n"},
        {"more", "templates:\n  B: {name: b, children: [{use: A}]}\nobjects:\n  - {use: A}\n"},
    });
    hk::test::Harness inFolder(folder.options());
    std::string text = inFolder.engine().checkScene("room").text();
    EXPECT_NE(text.find("scenes/more.yaml:2: template cycle A -> B -> A:"), std::string::npos) << text;

    h.load(R"(templates:
  Leaf: {name: leaf}
  Pair: {name: pair, children: [{use: Leaf}, {use: Leaf, name: other}]}
  Wrapped: {use: Pair, children: [{use: Pair, name: inner}]}
objects:
  - {use: Wrapped, name: w}
  - {use: Pair}
)");
    EXPECT_EQ(h.obj("/w/inner/other").name(), "other");
    EXPECT_EQ(h.obj("/pair/leaf").name(), "leaf");
}

TEST(SceneLoader, AProblemInsideATemplateNamesBothPlaces) {
    hk::test::Harness h;
    auto d = problems(h, R"(templates:
  Bad:
    name: x
    components: {Fields: {i: $n}}
objects:
  - {use: Bad, with: {n: lots}}
)");
    EXPECT_NE(d.text().find("t.yaml:6: expected a 32-bit integer, found 'lots'"), std::string::npos) << d.text();
}

}  // namespace
