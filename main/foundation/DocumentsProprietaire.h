#pragma once
// What a screen offers on the documents of its current record: a page scanned, a file attached,
// the list of its documents, each in its window of the registry.

#include "ProprietaireDocument.h"

class QWidget;

enum class TActionDocument { Numeriser, Rattacher, Visualiser };

// The list opens only on a record that has documents (Nombre); otherwise the error Aucun.
void AgirSurDocuments(QWidget* Appelant, TActionDocument Action, const TProprietaireDocument& Proprietaire, int Nombre, const QString& Aucun);
