#pragma once
// "Liste des tâches": the tasks, created, modified and deleted.

#include "ListeReference.h"

class TMdTodoList;

class TFrmTodoList : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmTodoList(QWidget* parent = nullptr);
    ~TFrmTodoList() override;

    TMdTodoList* Module;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmTodoList* FrmTodoList = nullptr;

// The list, modal.
void ListeTaches();
