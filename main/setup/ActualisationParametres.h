#pragma once
// After a committed save of the settings, the parameter objects the program reads take the saved
// values, read again as at start, except that without pre-printed paper the four printed mentions
// (CGA, RCS, RM, insurance) follow the company's own flags. The objects stay the same instances;
// those that do not exist are left out.

void ActualiserParametres();
