// The end of every run, however it stopped.
#pragma once

namespace vk {

// A last printout of every output with an interval when the run did not end
// normally (and the initialisation completed the cell state), the run
// summary, then the job-end messages and the closing of the files (job_end).
void end_run(int istop);

// The messages of the stop flag (99 completion lines, 1 and 2 the abort lines
// and the error list, others none), then the closing of every file of the
// run: kept or deleted by the output intervals; "Dat.strip" deleted.
void job_end(int istop);

// The closing of every file of the run by the rules of job_end.
void close_run_files();

// The exit status of the program for a stop flag: 0 after a normal end (99),
// the stop flag after an abort (1 input errors, 2 execution errors, 6 a file
// that did not open).
int exit_status(int istop);

}  // namespace vk
