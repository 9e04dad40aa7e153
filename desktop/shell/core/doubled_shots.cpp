#include "desktop/shell/core/doubled_shots.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace doubled_shots {

Counts counts_of(const std::vector<Shot>& shots) {
    Counts c;
    for (const Shot& s : shots) {
        if (!s.type)
            continue;
        c.long_shots += *s.type == 1;
        c.approach += *s.type == 2;
        c.putts += *s.type == 3;
    }
    return c;
}

bool numbers_repeat(const std::vector<Shot>& shots) {
    std::set<qint64> seen;
    for (const Shot& s : shots)
        if (s.number && !seen.insert(*s.number).second)
            return true;
    return false;
}

namespace {

// One set of a split: its shots (indexes into the hole's shots), its last
// number and the distance its last shot left.
struct Set {
    std::vector<size_t> rows;
    qint64 last = 0;
    std::optional<qint64> last_after;
};

// How well a split tells the copies apart; more is better, in this order.
struct Score {
    bool one_kept = false; // exactly one set numbered from 1 gives the kept counts
    int copies = 0;        // sets that give the counts of a copy of the round
    int links = 0;         // shots whose distance before is the last one's after
    auto tied() const { return std::tie(one_kept, copies, links); }
    bool operator>(const Score& o) const { return tied() > o.tied(); }
};

// Past this many splits of one hole the best found so far is taken: a hole
// of a handful of shots held twice has far fewer.
constexpr int split_limit = 512;

class SplitSearch {
public:
    explicit SplitSearch(const Hole& hole) : hole_(hole) {
        for (size_t i = 0; i < hole.shots.size(); ++i)
            if (hole.shots[i].number)
                numbered_.push_back(i);
    }

    // The set the hole keeps in the best split, when one set tells.
    std::optional<std::vector<size_t>> kept_set() {
        walk(0);
        if (!best_score_.one_kept)
            return std::nullopt;
        for (const Set& set : best_)
            if (from_one(set) && gives_kept(set))
                return set.rows;
        return std::nullopt;
    }

private:
    Counts counts(const Set& set) const {
        std::vector<Shot> shots;
        for (size_t i : set.rows)
            shots.push_back(hole_.shots[i]);
        return counts_of(shots);
    }
    bool from_one(const Set& set) const { return *hole_.shots[set.rows.front()].number == 1; }
    bool gives_kept(const Set& set) const { return hole_.kept && counts(set) == *hole_.kept; }

    Score score() const {
        Score s;
        s.links = links_;
        int kept = 0;
        for (const Set& set : sets_) {
            const Counts c = counts(set);
            const bool is_kept = hole_.kept && c == *hole_.kept;
            kept += is_kept && from_one(set);
            s.copies += is_kept || std::find(hole_.others.begin(), hole_.others.end(), c) !=
                                       hole_.others.end();
        }
        s.one_kept = kept == 1;
        return s;
    }

    void walk(size_t next) {
        if (splits_ >= split_limit)
            return;
        if (next == numbered_.size()) {
            ++splits_;
            const Score s = score();
            if (splits_ == 1 || s > best_score_) {
                best_score_ = s;
                best_ = sets_;
            }
            return;
        }
        const size_t row = numbered_[next];
        const Shot& shot = hole_.shots[row];
        std::vector<size_t> continued, linked;
        for (size_t k = 0; k < sets_.size(); ++k) {
            if (*shot.number <= 1 || sets_[k].last != *shot.number - 1)
                continue;
            continued.push_back(k);
            if (shot.before && sets_[k].last_after == shot.before)
                linked.push_back(k);
        }
        if (continued.empty()) {
            sets_.push_back({{row}, *shot.number, shot.after});
            walk(next + 1);
            sets_.pop_back();
            return;
        }
        for (size_t k : linked.empty() ? continued : linked) {
            // Deeper steps add sets: this one is reached by its index.
            const Set was = sets_[k];
            sets_[k].rows.push_back(row);
            sets_[k].last = *shot.number;
            sets_[k].last_after = shot.after;
            links_ += !linked.empty();
            walk(next + 1);
            links_ -= !linked.empty();
            sets_[k] = was;
        }
    }

    const Hole& hole_;
    std::vector<size_t> numbered_;
    std::vector<Set> sets_;
    int links_ = 0;
    int splits_ = 0;
    std::vector<Set> best_;
    Score best_score_;
};

// The first stored shot of each number.
std::vector<size_t> first_of_each_number(const std::vector<Shot>& shots) {
    std::set<qint64> seen;
    std::vector<size_t> kept;
    for (size_t i = 0; i < shots.size(); ++i)
        if (shots[i].number && seen.insert(*shots[i].number).second)
            kept.push_back(i);
    return kept;
}

std::vector<size_t> numbered_shots_but(const std::vector<Shot>& shots,
                                       const std::vector<size_t>& kept) {
    std::vector<size_t> aside;
    for (size_t i = 0; i < shots.size(); ++i)
        if (shots[i].number && std::find(kept.begin(), kept.end(), i) == kept.end())
            aside.push_back(i);
    return aside;
}

} // namespace

std::vector<size_t> shots_set_aside(const Hole& stored) {
    Hole hole = stored;
    for (Shot& s : hole.shots)
        if (s.number && *s.number < 1)
            s.number.reset();
    if (!numbers_repeat(hole.shots)) {
        const Counts c = counts_of(hole.shots);
        const bool another_copy =
            std::find(hole.others.begin(), hole.others.end(), c) != hole.others.end();
        if (!hole.kept || c == *hole.kept || !another_copy)
            return {};
        return numbered_shots_but(hole.shots, {});
    }
    const auto kept = SplitSearch(hole).kept_set();
    return numbered_shots_but(hole.shots, kept ? *kept : first_of_each_number(hole.shots));
}

} // namespace doubled_shots
