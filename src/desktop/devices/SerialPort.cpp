/*
 * Drives a serial line through a POSIX terminal device. Device_Of maps names such as COMn to a
 * device path. Open opens that path non-blocking, and Apply writes the stored line settings with
 * termios, both at open and each time a setter runs on an open port. A QSocketNotifier created by
 * Open calls Read_Available, which drains the device into received_ and emits Received with the
 * new byte count; callers then pull bytes with Take. Failures store a message in error_ and return
 * false.
 */
#include "devices/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace mvx {

namespace {

// Maps a rate to its termios constant. A result of 0 means there is no constant, and Apply then
// leaves the device's current speed unchanged.
speed_t Speed_Of(int rate) {
  switch (rate) {
    case 110:
      return B110;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return 0;  // 14400 and 56000 have no standard termios speed
  }
}

QString System_Error() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

Serial_Port::Serial_Port(QObject* parent) : QObject(parent) {}

Serial_Port::~Serial_Port() {
  Close();
}

QString Serial_Port::Device_Of(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return name;
  const QString upper = name.toUpper();
  if (!upper.startsWith(QLatin1String("COM"))) return name;
  const QByteArray variable = "MORVANTEX_" + upper.toLatin1();
  if (qEnvironmentVariableIsSet(variable.constData()))
    return qEnvironmentVariable(variable.constData());
  // For "COM3", n is 3, so /dev/ttyUSB2 is tried first and /dev/ttyS2 is the fallback. A suffix
  // that is not a number gives n = 0 and index -1.
  const int n = upper.mid(3).toInt();
  const QString usb = QStringLiteral("/dev/ttyUSB%1").arg(n - 1);
  if (QFileInfo::exists(usb)) return usb;
  return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

bool Serial_Port::Can_Open(const QString& name) {
  // O_NONBLOCK keeps open from waiting on modem lines, and O_NOCTTY keeps the device from becoming
  // this process's controlling terminal.
  const int fd = ::open(Device_Of(name).toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  termios settings{};
  // The name counts as a port only when tcgetattr succeeds, so an ordinary file that opens is
  // still rejected.
  const bool terminal = tcgetattr(fd, &settings) == 0;
  ::close(fd);
  return terminal;
}

bool Serial_Port::Set_Baud_Rate(int rate) {
  baud_rate_ = rate;
  return Apply();
}

bool Serial_Port::Set_Data_Bits(int bits) {
  data_bits_ = bits;
  return Apply();
}

bool Serial_Port::Set_Stop_Bits(Stop_Bits bits) {
  stop_bits_ = bits;
  return Apply();
}

bool Serial_Port::Set_Parity(Parity parity) {
  parity_ = parity;
  return Apply();
}

bool Serial_Port::Apply() {
  // On a closed port the settings are only stored, and Open applies them later.
  if (fd_ < 0) return true;
  termios settings{};
  if (tcgetattr(fd_, &settings) != 0) return error_ = System_Error(), false;
  // cfmakeraw turns off line editing, echo and character translation, so bytes pass unchanged.
  // CLOCAL ignores the modem control lines and CREAD enables the receiver.
  cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
  // Any data-bit count other than 5, 6 or 7 is sent as CS8.
  settings.c_cflag |= data_bits_ == 5 ? CS5 : data_bits_ == 6 ? CS6 : data_bits_ == 7 ? CS7 : CS8;
  // termios knows one or two stop bits; one and a half is sent as two.
  if (stop_bits_ == Stop_Bits::One) {
    settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
  } else {
    settings.c_cflag |= CSTOPB;
  }
  settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
  if (parity_ != Parity::None) settings.c_cflag |= PARENB;
  if (parity_ == Parity::Odd) settings.c_cflag |= PARODD;
  if (const speed_t speed = Speed_Of(baud_rate_); speed != 0) {
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
  }
  if (tcsetattr(fd_, TCSANOW, &settings) != 0) return error_ = System_Error(), false;
  return true;
}

bool Serial_Port::Open() {
  if (fd_ >= 0) return true;
  const QString device = Device_Of(name_);
  fd_ = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = device + QStringLiteral(": ") + System_Error();
    return false;
  }
  if (!Apply()) {
    ::close(fd_);
    fd_ = -1;
    error_ = device + QStringLiteral(": ") + error_;
    return false;
  }
  // The notifier is made only after the settings succeed, so a failed open leaves nothing watching
  // a closed descriptor.
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Read_Available(); });
  return true;
}

void Serial_Port::Close() {
  // The notifier goes first, so it stops watching the descriptor before that descriptor is closed.
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Serial_Port::Write(const QByteArray& bytes) {
  if (fd_ < 0) return error_ = QStringLiteral("the port is not open"), false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) return error_ = System_Error(), false;
      // The device's buffer is full: wait for room, but not for ever.
      pollfd room{fd_, POLLOUT, 0};
      // Waits up to 5000 ms for room. On a timeout or a poll error, the bytes already written stay
      // sent and the write reports failure.
      if (poll(&room, 1, 5000) <= 0)
        return error_ = QStringLiteral("the port takes no more data"), false;
      continue;
    }
    done += written;
  }
  return true;
}

// Collected at once so that each arrival is reported once.
void Serial_Port::Read_Available() {
  char buffer[4096];
  int count = 0;
  bool gone = false;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got <= 0) {
      // A read of 0, or any error other than EAGAIN or EINTR, marks the other end as gone. EAGAIN
      // only means the device has been drained.
      gone = got == 0 || (errno != EAGAIN && errno != EINTR);
      break;
    }
    received_.append(buffer, got);
    count += static_cast<int>(got);
  }
  if (count == 0 && gone) {
    // The other end went away: stop watching until the port is opened again.
    if (notifier_) notifier_->setEnabled(false);
    return;
  }
  if (count > 0) Q_EMIT Received(count);
}

QByteArray Serial_Port::Take(int count) {
  // A negative count takes nothing, and a count larger than the buffer takes everything: with 5
  // bytes held, Take(8) returns those 5 and leaves the buffer empty.
  const QByteArray taken = received_.left(std::max(count, 0));
  received_.remove(0, taken.size());
  return taken;
}

}  // namespace mvx
