// kelvara-calc's sizes for a load against its own rating and drop commands: the size chosen has
// exactly the rating and drop those give for it, and the next smaller size fails one of the two.

#include "cli/calcrunner.h"

namespace kelvara {
namespace {

TEST_F(KelvaraCalc, CableSizeAgreesWithTheRatingAndDropCommands)
{
    const struct {
        std::vector<std::string> load; // current, length, voltage, then more options
    } loads[] = {
        {{"150", "20", "400", "--circuit", "three-phase", "--ambient", "30"}},
        {{"150", "200", "400", "--circuit", "three-phase", "--ambient", "30"}},
        {{"100", "10", "230", "--circuit", "single-phase", "--enclosed", "--awg", "--max-drop",
          "3"}},
        {{"60", "45", "230", "--circuit", "single-phase", "--ambient", "55"}},
        {{"157", "1", "400", "--ambient", "30"}},
    };
    for (const auto &[load] : loads) {
        std::vector<std::string> args{"cable-size", "--current", load[0], "--length", load[1],
                                      "--voltage", load[2]};
        args.insert(args.end(), load.begin() + 3, load.end());
        SCOPED_TRACE(args[2] + " A over " + args[4] + " m");
        const json sized = runJson(args);
        const std::string size = sized["size"]["value"];
        // The rating and drop commands take the same ambient, installation and circuit.
        std::vector<std::string> rating{"cable-rating", "--size", size};
        std::vector<std::string> drop{"cable-vdrop", "--size", size, "--length", load[1],
                                      "--current", load[0]};
        for (std::size_t k = 3; k < load.size(); ++k) {
            if (load[k] == "--ambient" || load[k] == "--enclosed") {
                rating.push_back(load[k]);
                if (load[k] == "--ambient")
                    rating.push_back(load[++k]);
            } else if (load[k] == "--circuit") {
                drop.push_back(load[k]);
                drop.push_back(load[++k]);
            } else if (load[k] == "--max-drop") {
                ++k;
            }
        }
        if (std::find(load.begin(), load.end(), "--ambient") == load.end())
            rating.insert(rating.end(), {"--ambient", "45"});
        EXPECT_EQ(sized["rating"], runJson(rating)["rating"]);
        EXPECT_EQ(sized["drop"], runJson(drop)["drop"]);
        // The next smaller size of the family fails its rating or its drop.
        const json &sizes = sized["sizes"];
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (sizes[i]["size"] != size)
                continue;
            EXPECT_TRUE(sizes[i]["passes"]);
            if (i == 0)
                break;
            const json &smaller = sizes[i - 1];
            EXPECT_FALSE(smaller["passes"]);
            const double current = std::stod(load[0]);
            const double maxDrop = std::find(load.begin(), load.end(), "--max-drop") == load.end()
                                       ? 5.0
                                       : 3.0;
            EXPECT_TRUE(smaller["rating"]["value"].get<double>() < current
                        || smaller["drop_percent"]["value"].get<double>() > maxDrop);
        }
    }
}

TEST_F(KelvaraCalc, BusbarSizeAgreesWithTheRatingCommand)
{
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{"--current", "800"},
          {"--current", "2500", "--ambient", "35"},
          {"--current", "800", "--imperial", "--fahrenheit", "--ambient", "104"},
          {"--current", "800", "--length", "30", "--circuit", "three-phase", "--voltage", "400",
           "--max-drop", "1"}}) {
        std::vector<std::string> args{"busbar-size"};
        args.insert(args.end(), options.begin(), options.end());
        SCOPED_TRACE(options[1] + " A");
        const json sized = runJson(args);
        for (const char *material : {"aluminium", "copper"}) {
            const json &bar = sized["size"][material];
            ASSERT_TRUE(bar["value"].is_string()) << material;
            // The chosen bar's width and thickness, from the candidates.
            for (const json &candidate : sized["candidates"]) {
                if (candidate["bar"] != bar["value"])
                    continue;
                std::vector<std::string> rating{"busbar-rating", "--width",
                                                candidate["width"].dump(), "--thickness",
                                                candidate["thickness"].dump()};
                for (std::size_t k = 2; k < options.size(); ++k)
                    if (options[k] == "--imperial" || options[k] == "--fahrenheit")
                        rating.push_back(options[k]);
                    else if (options[k] == "--ambient")
                        rating.insert(rating.end(), {options[k], options[k + 1]});
                EXPECT_EQ(bar["rating"], runJson(rating)[material]) << material;
                // The dissipation per unit of the bars' length: one metre, or one foot of an
                // inch bar, as the dissipation command gives it for that length.
                const bool imperial = std::ranges::find(options, "--imperial") != options.end();
                std::vector<std::string> dissipation = rating;
                dissipation.front() = "busbar-dissipation";
                dissipation.insert(dissipation.end(), {"--length", "1", "--current", options[1]});
                EXPECT_NEAR(
                    bar[imperial ? "watts_per_foot" : "watts_per_metre"]["value"].get<double>(),
                    runJson(dissipation)[material]["value"].get<double>(), 1e-6)
                    << material;
                EXPECT_TRUE(candidate[material]["passes"]);
            }
            ASSERT_TRUE(bar.contains("next_smaller")) << material;
        }
    }
    // No single bar carries 10 kA: said in words, with the largest bar's rating, and the
    // command ends with exit status 3 (as a failed check does); so does a cable sizing.
    const Outcome none = run({"busbar-size", "--current", "10000"});
    EXPECT_EQ(none.status, 3) << none.err;
    const Outcome noCable = run(
        {"cable-size", "--current", "900", "--length", "10", "--voltage", "400"});
    EXPECT_EQ(noCable.status, 3) << noCable.err;
    EXPECT_NE(noCable.out.find("Cable Size: none"), std::string::npos) << noCable.out;
    EXPECT_NE(none.out.find("No single aluminium bar suffices: the largest, 200 \u00d7 10 mm"),
              std::string::npos)
        << none.out;
}

} // namespace
} // namespace kelvara
