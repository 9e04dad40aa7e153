#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

// The putt tally of one round or of many: holes by number of putts and class
// of the first-putt distance, putts by class before and after, and what the
// putt report derives from them (averages, putt score, rating).
namespace putt_statistics {

constexpr int max_putts_recorded = 5;
constexpr int class_count = 7;

// Distance classes 1 (farthest) to 7; class 7 takes everything else, 0 and
// negative distances included.
int dist_class_before(qint64 feet); // 50+, 40-49, 30-39, 20-29, 10-19, 5-9, else
int dist_class_after(qint64 feet);  // 25+, 20-24, 15-19, 10-14, 5-9, 2-4, else
// Score of a putt that starts in class before and leaves the ball in class
// after (holing putts score 1; lower is better).
int putt_weight(int before, int after);

// Index 0 of each dimension stays unused so indices read as in the tables.
struct PuttTally {
    // count[r][c]: holes putted in r putts (1-5) whose first putt started in class c.
    std::array<std::array<qint64, class_count + 1>, max_putts_recorded + 1> count{};
    // moves[a][b]: putts that started in class a and left the ball in class b.
    std::array<std::array<qint64, class_count + 1>, class_count + 1> moves{};
    bool has_data = false; // at least one hole with putt data

    void add(const PuttTally& other);
};

// The putt block of a round: for holes 1 to 18, the distance when putting
// starts and the distances left after putts 1 to 5, in feet (a missing value
// reads 0).
constexpr int putt_block_size = 18 * (1 + max_putts_recorded);
using PuttBlock = std::array<qint64, putt_block_size>;

// A putt distance as stored: Null reads 0; a value that no count can hold
// (stored_count) raises StoredValueError naming the round of key and the
// hole.
qint64 putt_distance(const QVariant& v, const QVariant& key, int hole);

// Adds the putt block of one round to a tally. A hole whose first distance is
// 0 or less has no putt data. A hole whose five after-distances are all above
// 0 (six putts or more) counts as five putts; the walk never reads the next
// hole's block.
void tally_putt_block(PuttTally& tally, const PuttBlock& block);

// The tally of one games2 row (values by column position).
PuttTally count_putts(const QVariantList& games2_row);

struct PuttSummary {
    std::array<double, class_count + 1> class_average{}; // by first-putt class; 0 without holes
    double overall_average = 0;                          // putts per hole with putt data
    qint64 score = 0;                                    // sum of the putt weights
    qint64 putts = 0;                                    // number of putts
    std::optional<double> rated_average() const;         // score / putts; none without putts
};
PuttSummary summarise(const PuttTally& tally);

// The rating text of a rated average in the report's language ("N/A" when
// there is none).
QString putt_rating(std::optional<double> rated_average, bool french);

// Number texts stored for the report: the full form (leading blank, "." as
// decimal point, 15 significant digits) and the short form, its first five
// characters, cut and not rounded (13/6 gives " 2.16").
QString full_number_text(double value);
QString short_number_text(double value);

} // namespace putt_statistics
