#pragma once
// The one-line wait window: the caller writes the current step into LblAttente, shows the window
// and has it repainted.

#include <QLabel>
#include <QWidget>

class TFrmAttenteValidation : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAttenteValidation(QWidget* parent = nullptr);

    QLabel* LblAttente;

protected:
    void showEvent(QShowEvent* event) override;
};
