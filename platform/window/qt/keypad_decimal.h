// The numeric keypad's decimal key in a line editor of a number with
// decimals: whatever character the keyboard layout gives it, it types the
// decimal separator, as that key does on the keypad of a calculator. The
// "." of the main keyboard keeps its own meaning.
#pragma once

class QLineEdit;
class QObject;

namespace dz::window {

// From now on the keypad's decimal key types `separator` in `editor`, until
// the answered filter (owned by the editor) is deleted.
QObject* keypad_decimal_types(QLineEdit* editor, char separator);

}  // namespace dz::window
