-- wrk: requests as the game sends them. The mode (the script's argument):
--   check   durable clears (update=1), every number answered kept
--   clear   durable clears, unchecked
--   read    the current count (update=0)
--   get     a plain GET, for a static file
-- At the end the run prints one line: requests a second, the 99th
-- percentile in ms, the answers, the numbers given twice, the smallest and
-- largest number, and the errors (any status but 200 counts as one).
local threads = {}

function setup(thread)
  table.insert(threads, thread)
end

function init(args)
  mode = args[1] or "clear"
  check = mode == "check"
  if mode ~= "get" then
    wrk.method = "POST"
    wrk.body = "app=cellar07&process=out_num&update=" .. (mode == "read" and "0" or "1")
    wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
  end
  numbers, count, failed = {}, 0, 0
end

function response(status, headers, body)
  if status ~= 200 then
    failed = failed + 1
  elseif check then
    count = count + 1
    numbers[count] = tonumber(body)
  end
end

function done(summary, latency, requests)
  local seen, twice, low, high, answers, failures = {}, 0, math.huge, 0, 0, 0
  for _, t in ipairs(threads) do
    failures = failures + t:get("failed")
    for _, n in ipairs(t:get("numbers")) do
      answers = answers + 1
      if seen[n] then twice = twice + 1 end
      seen[n] = true
      if n < low then low = n end
      if n > high then high = n end
    end
  end
  local e = summary.errors
  local errors = e.connect + e.read + e.write + e.timeout + failures
  if answers == 0 then low = 0 end
  io.write(string.format("RESULT %.0f %.2f %d %d %d %d %d\n", summary.requests / (summary.duration / 1e6),
    latency:percentile(99) / 1000, answers, twice, low, high, errors))
end
