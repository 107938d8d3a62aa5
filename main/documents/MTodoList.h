#pragma once
// The to-do list (table NOTES): a task has a subject, details, a due date, a priority and a
// status; it is finished (TERMINEE "T", STATUS 3) exactly when it has its end date.

#include "DonneesReference.h"

class TMdTodoList : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdTodoList(QObject* owner = nullptr);
    ~TMdTodoList() override;

    TSQuery& QrNotes = Requete;
    TSQuery QrStatut, QrPriorite;

    // The finished box ticked or cleared: status 3, or 2 from 3 with no end date.
    void Terminer(bool Terminee);

private:
    void Controler(TDataSet& DataSet);
    // The status rule: 3 finishes the task, any other reopens it and clears its end date.
    void StatutChange(TField& Statut);

    bool suspendu_ = false;
};

inline TMdTodoList* MdTodoList = nullptr;
