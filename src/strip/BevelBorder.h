#pragma once

#include "toolkit/Form.h"

// Draws a raised bevel just inside the form's edge into its persistent image: two one-pixel
// rings, or five (raised, face, sunken) when `thinBorder` is false. Drawn once; the toolkit
// repaints it from then on.
void DrawBevelBorder(toolkit::Form& form, bool thinBorder);
