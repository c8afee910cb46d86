--| CPU and I/O wait time of the Streams sessions over the interval, by kind of session (capture,
--| apply, propagation, queue monitor), with each kind's share of the Streams total. It shows which
--| part of Streams costs the most.
with d as (
  select e.session_type,
         greatest(e.sum_cpu_time - nvl(b.sum_cpu_time, 0), 0) cpu,
         greatest(e.sum_user_io_wait - nvl(b.sum_user_io_wait, 0), 0) user_io,
         greatest(e.sum_sys_io_wait - nvl(b.sum_sys_io_wait, 0), 0) sys_io
    from dba_hist_sess_time_stats e, dba_hist_sess_time_stats b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.session_type(+) = e.session_type
     and b.min_logon_time(+) = e.min_logon_time
)
select d.session_type,
       d.cpu / 1000000 "CPU Time (s)",
       round(decode(t.cpu, 0, 0, 100 * d.cpu / t.cpu), 2) "Pct of Streams CPU",
       d.user_io / 1000000 "User I/O Wait Time (s)",
       d.sys_io / 1000000 "System I/O Wait Time (s)",
       round(decode(t.io, 0, 0, 100 * (d.user_io + d.sys_io) / t.io), 2) "Pct of Streams I/O Wait"
  from d, (select sum(cpu) cpu, sum(user_io + sys_io) io from d) t
 order by d.cpu desc, d.session_type
