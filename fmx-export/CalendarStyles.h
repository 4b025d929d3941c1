// Standard styles of the calendar and the expander.
#pragma once

struct Driver;

// "calendarstyle", "calendarlabelstyle", "transparentcirclebuttonstyle", "expanderstyle",
// "expanderbuttonstyle".
void WriteCalendarAndExpanderStyles(Driver& d);
