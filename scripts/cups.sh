# Starts a CUPS daemon with a PDF queue named PDF for the printing tests,
# when CUPS is installed and none is running (stopped when the shell exits),
# and returns once the queue is listed, so that the tests that follow see it.
start_pdf_printer() {
  command -v cupsd >/dev/null 2>&1 || [ -x /usr/sbin/cupsd ] || return 0
  if lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    :
  elif [ "$(id -u)" -eq 0 ]; then
    mkdir -p /run/cups
    /usr/sbin/cupsd -f >/dev/null 2>&1 &
    DZ_CUPSD_PID=$!
    trap 'kill $DZ_CUPSD_PID 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
      sleep 0.1
    done
  else
    return 0
  fi
  if ! lpstat -p PDF >/dev/null 2>&1 && [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]; then
    lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true
    lpadmin -d PDF 2>/dev/null || true
  fi
  # A queue just made is listed a moment later.
  for _ in $(seq 300); do
    lpstat -p PDF >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "cups.sh: no queue PDF is listed (lpstat -p PDF); the printing tests will say so" >&2
}
