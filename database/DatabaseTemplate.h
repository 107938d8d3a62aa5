#pragma once
// The database a first start gets: a copy of the template that the build makes from the scripts
// and seed files of this folder (DatabaseScripts::create) and compiles into the program. Running
// the scripts again on every new file would only make the engine redo, for seconds, what the
// build already did; the build remakes the template whenever a script or a seed file changes.

#include "DatabaseScripts.h"

namespace DatabaseTemplate {

// Makes the database file of params.location (a local file) as a copy of the template, put in
// place as DatabaseScripts::placeNew() does; told as the copy goes on.
void create(const fb::ConnectParams& params, const DatabaseScripts::Progress& progress = {});

} // namespace DatabaseTemplate
