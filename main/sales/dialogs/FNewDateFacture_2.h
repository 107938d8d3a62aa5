#pragma once
// The date of a new document, asked with the texts of its kind. The window closes only on a
// date: its close box confirms as "Valider" does.

#include "FDateDocument.h"

class TFrmNewDateFactures_2 : public TFrmDateDocument {
    Q_OBJECT
public:
    explicit TFrmNewDateFactures_2(const QString& TypeDF, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
