#pragma once

namespace teachers::exams {

// Lets the class window open the exam results and pupil grades windows and start new exams.
void installExamWindows();

} // namespace teachers::exams
