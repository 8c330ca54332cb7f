#pragma once
// The answers of one questionnaire run, as the cost model reads them.

namespace lodestar {

/// Every answer the model needs; all 0.0 before anything is asked.
struct Answers {
  float size_mean = 0.0f;          ///< adjusted amount of code, thousands of lines
  float size_sd = 0.0f;            ///< its standard deviation, thousands of lines
  float rating_sum = 0.0f;         ///< sum of the weighted ratings of the 31 choice questions
  float assembly_fraction = 0.0f;  ///< part of the task in assembly language (question 12)
  float storage_fraction = 0.0f;   ///< part of the code to be storage-optimized (question 13)
  float timing_fraction = 0.0f;    ///< part of the code to be timing-optimized (question 14)
  float easy_fraction = 0.0f;      ///< easy part of the task (question 15)
  float hard_fraction = 0.0f;      ///< hard part of the task (question 16)
  float stable_fraction = 0.0f;    ///< requirements stable before design (question 18)
  float slight_fraction = 0.0f;    ///< requirements changing slightly, under control (question 19)
  float drastic_fraction = 0.0f;   ///< requirements changing drastically, under control (question 20)
  float rest_fraction = 0.0f;      ///< the rest of the requirements: 1 - stable - slight - drastic
  float staff_years = 0.0f;        ///< average staff experience in years (question 30)
};

}  // namespace lodestar
