/*
 * Builds the label bricks of a week grid: one hidden template styled from the parent's palette,
 * and shown lesson bricks that copy its look.
 */
#include "teachers/timetable/brick_labels.h"

#include "teachers/timetable/week_geometry.h"
#include "teachers/windows/controls.h"

#include <QPalette>

namespace teachers {

Label* newBrickTemplate(QWidget* parent, int left, int top, int width, int height)
{
    auto* brick = new Label(parent);
    brick->setObjectName(QStringLiteral("Brique"));
    brick->setBackColor(parent->palette().color(QPalette::Base));
    brick->setForeColor(parent->palette().color(QPalette::Text));
    brick->setBackOpaque(true);
    brick->setSingleBorder(true);
    brick->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    brick->setFont(sansSerifFont(8.25, true));
    brick->setElideEnd(true);
    setTwipsGeometry(brick, left, top, width, height);
    // Kept hidden; only its copies appear on the grid.
    brick->hide();
    return brick;
}

Label* newLessonBrick(const Label* tpl, QWidget* parent, const week::LessonBrick& lesson)
{
    auto* brick = tpl->copyLook(parent);
    brick->setMouseTracking(true);
    brick->setText(lesson.caption);
    brick->setToolTip(lesson.tooltip);
    // Width comes from the template, so every lesson brick shares it; position, height, caption
    // and tooltip come from the lesson.
    setTwipsGeometry(brick, lesson.x, lesson.y, widthTwips(tpl), lesson.h);
    brick->raise();
    brick->show();
    return brick;
}

} // namespace teachers
