// The default port-access library of PARALLEL_ON, installed beside the
// run-time as "inpout32.dll": Out32 and Inp32 over the Linux parallel-port
// driver (ppdev). Addresses are the classic ones: base, base + 1 (status),
// base + 2 (control) of 0x378 (parport0), 0x278 (parport1), 0x3BC (parport2).
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct Port {
  int Fd = -1;
  bool Reported = false;
};

Port ports[3];

// The port of an address and the register within it, or -1.
int Port_Of(int address, int& reg) {
  static constexpr int kBases[3] = {0x378, 0x278, 0x3BC};
  for (int k = 0; k < 3; ++k) {
    if (address >= kBases[k] && address <= kBases[k] + 2) {
      reg = address - kBases[k];
      return k;
    }
  }
  return -1;
}

// Opened and claimed on first use; a missing port is said once, clearly.
int Open(int k) {
  Port& port = ports[k];
  if (port.Fd >= 0) return port.Fd;
  char device[32];
  std::snprintf(device, sizeof device, "/dev/parport%d", k);
  const int fd = open(device, O_RDWR);
  if (fd < 0 || ioctl(fd, PPCLAIM) != 0) {
    if (!port.Reported)
      std::fprintf(stderr, "inpout32: no parallel port at %s: %s\n", device, std::strerror(errno));
    port.Reported = true;
    if (fd >= 0) close(fd);
    return -1;
  }
  port.Fd = fd;
  return fd;
}

}  // namespace

extern "C" {

void Out32(std::int16_t address, std::int16_t value) {
  int reg = 0;
  const int k = Port_Of(address, reg);
  if (k < 0) return;
  const int fd = Open(k);
  if (fd < 0) return;
  unsigned char byte = static_cast<unsigned char>(value);
  if (reg == 0) ioctl(fd, PPWDATA, &byte);
  if (reg == 2) ioctl(fd, PPWCONTROL, &byte);
}

std::int16_t Inp32(std::int16_t address) {
  int reg = 0;
  const int k = Port_Of(address, reg);
  if (k < 0) return 0;
  const int fd = Open(k);
  if (fd < 0) return 0;
  unsigned char byte = 0;
  if (reg == 0) ioctl(fd, PPRDATA, &byte);
  if (reg == 1) ioctl(fd, PPRSTATUS, &byte);
  if (reg == 2) ioctl(fd, PPRCONTROL, &byte);
  return byte;
}
}
