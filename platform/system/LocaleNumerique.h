#pragma once
// The C library's numbers stay locale-free once the application object is made (it takes the
// user's locale from the environment): the libraries that write files through printf, such as the
// workbook writer, then write "0.57", never "0,57". The screens' French numbers come from the
// program's own formatting.

void NombresSansLocale();
