#pragma once

#include "core/Errors.h"

// A failure reported by the school server or on the way to it; message() is the server's own words.
class ServerError : public AppError
{
  public:
    // connectionLost: the connection is gone (server stopped, network down); the statement may be tried
    // again once it is back. Otherwise the server refused the statement itself.
    ServerError(QString message, bool connectionLost) : AppError(std::move(message)), m_lost(connectionLost)
    {
    }
    bool connectionLost() const { return m_lost; }

  private:
    bool m_lost;
};
