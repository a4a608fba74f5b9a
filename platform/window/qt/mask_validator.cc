/*
 * Lets a numeric mask judge each edit of a line editor; text that does not fit is Invalid, never
 * Intermediate.
 */
#include "platform/window/qt/mask_validator.h"

#include "platform/window/qt/qt_text.h"

namespace dz::window {

MaskValidator::MaskValidator(NumericMask mask, QObject* parent)
    : QValidator(parent), mask_(std::move(mask)) {}

QValidator::State MaskValidator::validate(QString& input, int&) const {
  return mask_.fits(kit_text(input)) ? Acceptable : Invalid;
}

}  // namespace dz::window
