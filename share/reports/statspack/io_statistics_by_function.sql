--| I/O of the instance over the interval by the function that issued it (buffer cache reads, DBWR,
--| LGWR, direct reads and writes, RMAN, archiver ...): megabytes and requests read and written with
--| their rates per second, and the waits for that I/O with the average wait. Busiest functions first.
with ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual
), io as (
  select n.function_name,
         greatest(e.small_read_megabytes + e.large_read_megabytes
                  - nvl(b.small_read_megabytes + b.large_read_megabytes, 0), 0) read_mb,
         greatest(e.small_write_megabytes + e.large_write_megabytes
                  - nvl(b.small_write_megabytes + b.large_write_megabytes, 0), 0) write_mb,
         greatest(e.small_read_reqs + e.large_read_reqs - nvl(b.small_read_reqs + b.large_read_reqs, 0), 0) read_reqs,
         greatest(e.small_write_reqs + e.large_write_reqs - nvl(b.small_write_reqs + b.large_write_reqs, 0), 0) write_reqs,
         greatest(e.number_of_waits - nvl(b.number_of_waits, 0), 0) waits,
         greatest(e.wait_time - nvl(b.wait_time, 0), 0) wait_ms
    from stats$iostat_function e, stats$iostat_function b, stats$iostat_function_name n
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.function_id(+) = e.function_id
     and n.function_id = e.function_id
)
select io.function_name,
       io.read_mb "Read (MB)",
       round(decode(ela.secs, 0, 0, io.read_mb / ela.secs), 2) "Read MB per Second",
       io.read_reqs "Read Requests",
       round(decode(ela.secs, 0, 0, io.read_reqs / ela.secs), 2) "Read Requests per Second",
       io.write_mb "Written (MB)",
       round(decode(ela.secs, 0, 0, io.write_mb / ela.secs), 2) "Write MB per Second",
       io.write_reqs "Write Requests",
       round(decode(ela.secs, 0, 0, io.write_reqs / ela.secs), 2) "Write Requests per Second",
       io.waits "Waits",
       round(decode(io.waits, 0, 0, io.wait_ms / io.waits), 2) "Avg Wait (ms)"
  from io, ela
 where io.read_mb + io.write_mb + io.read_reqs + io.write_reqs + io.waits > 0
 order by io.read_mb + io.write_mb desc, io.read_reqs + io.write_reqs desc, io.function_name
