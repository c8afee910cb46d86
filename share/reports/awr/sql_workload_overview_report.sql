--| The SQL workload of the interval by application module, busiest first, with a last row for all captured
--| SQL: statements, executions, elapsed and CPU seconds, the share of the instance's DB time, the time
--| waited on user I/O, application locks, concurrency and the cluster, and buffer gets, physical reads,
--| parse calls and rows. It shows which application drives the load and whether it waits or computes.
with w as (
  select nvl(module, 'No Module') module, sql_id, executions_delta, elapsed_time_delta, cpu_time_delta,
         iowait_delta, apwait_delta, ccwait_delta, clwait_delta, buffer_gets_delta, disk_reads_delta,
         parse_calls_delta, rows_processed_delta
    from dba_hist_sqlstat
   where dbid = :pDbId
     and instance_number = :pInstNum
     and snap_id > :pBgnSnap
     and snap_id <= :pEndSnap)
select m.module,
       m.statements "SQL Statements",
       m.executions "Executions",
       m.elapsed / 1000000 "Elapsed Time (s)",
       -- DB time is in microseconds, as are the statements' times.
       decode(d.db_time, 0, 0, 100 * m.elapsed / d.db_time) "Percent of Total DB Time",
       m.cpu / 1000000 "CPU Time (s)",
       m.io_wait / 1000000 "User I/O Wait (s)",
       m.app_wait / 1000000 "Application Wait (s)",
       m.conc_wait / 1000000 "Concurrency Wait (s)",
       m.clu_wait / 1000000 "Cluster Wait (s)",
       m.buffer_gets "Buffer Gets",
       m.disk_reads "Physical Reads",
       m.parse_calls "Parse Calls",
       m.rows_processed "Rows Processed"
  from (select 0 is_total, module, count(distinct sql_id) statements, sum(executions_delta) executions,
               sum(elapsed_time_delta) elapsed, sum(cpu_time_delta) cpu, sum(iowait_delta) io_wait,
               sum(apwait_delta) app_wait, sum(ccwait_delta) conc_wait, sum(clwait_delta) clu_wait,
               sum(buffer_gets_delta) buffer_gets, sum(disk_reads_delta) disk_reads,
               sum(parse_calls_delta) parse_calls, sum(rows_processed_delta) rows_processed
          from w
         group by module
        union all
        select 1, 'All Captured SQL', count(distinct sql_id), sum(executions_delta),
               sum(elapsed_time_delta), sum(cpu_time_delta), sum(iowait_delta),
               sum(apwait_delta), sum(ccwait_delta), sum(clwait_delta),
               sum(buffer_gets_delta), sum(disk_reads_delta),
               sum(parse_calls_delta), sum(rows_processed_delta)
          from w
        having count(*) > 0) m,
       (select {pkg}.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) db_time from dual) d
 order by m.is_total, m.elapsed desc nulls last, m.module
