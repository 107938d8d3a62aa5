#pragma once
// The question asked before a deposit notice is marked declared: "Suivant" (or Enter) declares
// it, "Annuler" (or Escape) leaves it in course.

#include "FMessageConfTVA.h"

class TFrmMessageConfTVA_ACPT : public TFrmMessageConfTVA {
    Q_OBJECT
public:
    explicit TFrmMessageConfTVA_ACPT(QWidget* parent = nullptr);
};

// The question shown modally over Proprietaire: true for "Suivant".
bool ConfirmerDeclarationAcompte(QWidget* Proprietaire);
