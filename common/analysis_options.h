#pragma once
// What an analysis is asked to do: which Ada revision to read, and whether to collect the
// figures of each program unit. Each program fills one from its command line and hands it
// to the engine, which hands it on to the scanner and the parser.

namespace lodestar {

/// The revisions of Ada a source can be read as, oldest first; a later revision reads the
/// reserved words of every earlier one.
enum class AdaRevision { ADA_83, ADA_95, ADA_2005, ADA_2012, ADA_2022 };

/// The options of one analysis.
struct AnalysisOptions {
  /// The revision the source is read as: ADA_83 by the Ada 83 recogniser, a later one by
  /// the recogniser of the later revisions (the engine chooses).
  AdaRevision revision = AdaRevision::ADA_83;
  /// Collect the figures of each program unit as well as the file's.
  bool per_unit = false;
};

}  // namespace lodestar
