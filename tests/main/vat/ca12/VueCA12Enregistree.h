#pragma once
// What the CA12 module showed to its windows, kept for the tests.

#include "VuesDeclaTVACA12.h"

#include <QStringList>

#include <optional>

struct VueCA12Enregistree : TVueDeclaTVA12, TVueDeclaTVACA12Forcer {
    void AfficherSolde(const QString& Libelle, const QString& Montant) override
    {
        this->Libelle = Libelle;
        this->Montant = Montant;
    }
    void AfficherDeductions(bool Forfait) override { this->Forfait = Forfait; }
    void FocaliserSaisie(const QString& NomControle) override { Focus = NomControle; }

    QString Libelle;
    QString Montant;
    std::optional<bool> Forfait;
    QString Focus;
};
