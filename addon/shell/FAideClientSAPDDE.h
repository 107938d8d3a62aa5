#pragma once
// The picker of the customer of a new payment request: the registered and active customers,
// only those whose account is activated unless the settings allow every registered one.

#include "FAideClientCommun.h"

// The main program has a SelectClient of its own; these are the add-on's.
namespace Complement {

class TFrmAideClientSAPDDE : public TFrmAideClientCommun {
    Q_OBJECT
public:
    explicit TFrmAideClientSAPDDE(QWidget* parent = nullptr);

    QLabel* lblInfo;
};

inline TFrmAideClientSAPDDE* FrmAideClientSAPDDE = nullptr;

// True with the code and name of the customer chosen; false, both untouched, otherwise.
bool SelectClientSAPDDE(QString& CliCode, QString& CliRaisoc);

} // namespace Complement
