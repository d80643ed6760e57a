#pragma once
// Output steps shared by the console's operations and by write_real.
#include "console/location.h"
#include "console/text.h"
#include "console/types.h"

namespace console::detail {

// Appends the text right-aligned in `width`; the caller ends the operation.
void put_aligned(TextView text, Integer width);

// A whole write operation of a text, with the check, for the statement at `where`.
void write_text_at(TextView text, Integer width, Where where);

// The line end CR LF as one write operation.
void write_line_at(Where where);

void closing_prompt_at(Where where);

}  // namespace console::detail
