#pragma once
// The entity of a new record (a receipt, an expense): "TOUTES" is no entity, so a record is the
// company's unless several entities are kept and the main window's box names another one.

#include <QString>

QString EntiteNouvelleFiche();
