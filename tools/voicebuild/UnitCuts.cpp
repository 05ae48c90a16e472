#include "tools/voicebuild/UnitCuts.h"

namespace voicebuild {

std::pair<double, double> PartSpan(const Phone& p, int part, const PartCutKind& kind, const ThreePartCuts& cuts)
{
    const double d = p.end - p.start;
    if (kind.wholePhone || kind.parts <= 1)
        return {p.start, p.end};
    if (kind.stop && kind.parts >= 2 && p.release > p.start && p.release < p.end) {
        const double burstEnd = kind.parts == 2 ? p.end : p.release + 0.3 * (p.end - p.release);
        const double edges[] = {p.start, p.release, burstEnd, p.end};
        return {edges[part], edges[part + 1]};
    }
    static const double kStopTwo[] = {0.0, 0.6, 1.0};
    static const double kStopThree[] = {0.0, 0.5, 0.65, 1.0};
    const double three[] = {0.0, cuts.headEnd, cuts.tailSplit, 1.0};
    const double* edges = kind.parts == 2 ? kStopTwo : kind.stop ? kStopThree : three;
    return {p.start + d * edges[part], p.start + d * edges[part + 1]};
}

} // namespace voicebuild
