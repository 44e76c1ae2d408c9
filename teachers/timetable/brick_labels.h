#pragma once

class QWidget;

namespace teachers {

class Label;
namespace week {
struct LessonBrick;
}

// The hidden template brick a week grid copies its lessons from, at the given place.
Label* newBrickTemplate(QWidget* parent, int left, int top, int width, int height);

// A shown brick for a lesson, looking like the template.
Label* newLessonBrick(const Label* tpl, QWidget* parent, const week::LessonBrick& lesson);

} // namespace teachers
