#include "DataSource.h"

#include <algorithm>

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_) {
        disconnect(dataSet_, nullptr, this, nullptr);
        dataSet_->RemoveRecordUpdaters(this);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->AddRecordUpdater(this, [this] { return UpdateData(); });
        connect(dataSet_, &TDataSet::stateChanged, this, &TDataSource::StateChange);
        for (auto signal : {&TDataSet::layoutReset, &TDataSet::scrolled})
            connect(dataSet_, signal, this, &TDataSource::DataChange);
        connect(dataSet_, &TDataSet::fieldChanged, this, &TDataSource::DataChange);
        connect(dataSet_, &TDataSet::recordChanged, this, &TDataSource::DataChange);
    }
    Q_EMIT StateChange();
    Q_EMIT DataChange();
}

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->RemoveRecordUpdaters(this);
}

void TDataSource::AddUpdater(const QObject* owner, std::function<bool()> update)
{
    updaters_.emplace_back(owner, std::move(update));
}

void TDataSource::RemoveUpdaters(const QObject* owner)
{
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [owner](const auto& u) { return u.first == owner; }), updaters_.end());
}

bool TDataSource::UpdateData()
{
    for (const auto& [owner, update] : std::vector(updaters_))
        if (!update())
            return false;
    return true;
}
