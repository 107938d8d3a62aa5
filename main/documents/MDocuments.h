#pragma once
// The attached documents (table DOCUMENTS): a row names a file where it lies, by folder and name,
// with a label, a document type and the keys of the record it belongs to. This module files a
// new row for a record; the types offered are those of PARAMS zone "TYPE_DOC".

#include "ProprietaireDocument.h"
#include "QrSigma.h"
#include "VueReference.h"

#include <QObject>

// A query over DOCUMENTS with the statements that write its rows by ID; the database draws the
// ID of a new row.
void DeclarerDocuments(TSQuery& Requete, const QString& Nom, const QString& Sql);

class TMdDocuments : public QObject {
    Q_OBJECT
public:
    explicit TMdDocuments(QObject* owner = nullptr);
    ~TMdDocuments() override;

    TSQuery QrDocuments;
    TSQuery QrTypePDF;

    // The open window, for the focus of a refused check; null otherwise.
    TVueSaisieReference* Vue = nullptr;

    // The types reread, and a new row for the record: its kind and keys, the rest empty.
    void Nouveau(const TProprietaireDocument& Proprietaire);
    // The file chosen: its folder, ending with its separator, and its name.
    void Fichier(const QString& Chemin);
    // The checks of the attach window: TYPE_DOC, LIBELLE, CHEMIN, in that order; a blank one is
    // reported, focused and ends the save silently.
    void ControlerRattachement();
    // The new row written in one transaction; a failure rolls back and travels on.
    void Enregistrer();

protected:
    // A blank field: its message, the focus on Controle, the silent abort.
    void Obligatoire(const char* Champ, const QString& Controle);
};

inline TMdDocuments* MdDocuments = nullptr;
