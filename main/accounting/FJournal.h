/*
 * Ties the generic reference list to the journals module and gives it creation, modification and
 * deletion of a journal.
 */
#pragma once
// The list of the journals "Journaux".

#include "ListeReference.h"

class TMdJournal;

class TFrmJournal : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmJournal(QWidget* parent = nullptr);
    ~TFrmJournal() override;

    TMdJournal* const Module;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmJournal* FrmJournal = nullptr;
