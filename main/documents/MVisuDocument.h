#pragma once
// The attached documents of one record, for the list window: the record's filter by its kind,
// the two searches, and the deletion of a row with or without its file.

#include "ProprietaireDocument.h"
#include "QrSigma.h"

#include <QObject>

#include <functional>

class TMdVisuDocument : public QObject {
    Q_OBJECT
public:
    explicit TMdVisuDocument(QObject* owner = nullptr);

    TSQuery QrDocuments;
    // What the list window redraws after a move or a cancel.
    std::function<void()> MajBoutons;

    // The rows of the record whose type holds Type (whatever its case) and whose label holds
    // Libelle (whatever its case), each as typed and literally; a blank text filters nothing.
    void Rechercher(const TProprietaireDocument& Proprietaire, const QString& Type = {}, const QString& Libelle = {});
    // The current row deleted in one transaction; its file, CHEMIN + FICHIER.
    QString Supprimer();
};
