# Starts a CUPS daemon with a PDF queue named PDF for the printing tests,
# when CUPS is installed and none is running. Stopped when the shell exits.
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
}
