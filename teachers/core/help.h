#pragma once
#include <QString>

// Help of the teacher's program: HTML pages by context number, in the help book named by
// the program's help-file setting (Program::helpFile). The first argument of the wrappers
// is not used; callers pass 1.
namespace teachers {

// Context numbers of the windows that offer help.
inline constexpr int kHelpKeywords = 1; // the keyword index that "Search for help on..." opens
inline constexpr int kHelpWizardClasses = 4;
inline constexpr int kHelpWizardSave = 9;
inline constexpr int kHelpClassroomWizard1 = 12;
inline constexpr int kHelpClassroomWizard2 = 15;
inline constexpr int kHelpClassWindow = 16;
inline constexpr int kHelpExamEntry = 21;
inline constexpr int kHelpPupilGrades = 26;
inline constexpr int kHelpExamGrades = 28;

QString HelpFilePath(int ignored);
bool ShowHelpContext(int ignored, int context);
bool ShowHelpPartialKey(int ignored);
bool ShowHelpFinder(int ignored);

// The Help menus' procedures: each says so when there is no help book, and shows what
// went wrong when the page cannot be opened.
void HelpSearch();
void HelpContents();
void HelpContextual(int context);

} // namespace teachers
