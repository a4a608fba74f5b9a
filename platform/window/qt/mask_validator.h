// The typing rule of a numeric mask for a Qt line editor: a key is let
// through only when the text it makes still fits the mask.
#pragma once

#include <QValidator>

#include "platform/window/numeric_mask.h"

namespace dz::window {

class MaskValidator : public QValidator {
 public:
  MaskValidator(NumericMask mask, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  NumericMask mask_;
};

}  // namespace dz::window
